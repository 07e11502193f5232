// The Edit menu on the main frame: recording, adding, deleting and clearing
// steps with their questions answered, the preheat and mask with their
// refusals, the 16-bit table, and a new user's first steps with real keys.

#include "ChannelDisplay.h"
#include "CommandIds.h"
#include "FineSelectDlg.h"
#include "GuiTestSupport.h"
#include "ModalTestSupport.h"
#include "SettingsFile.h"
#include "ShowJson.h"
#include "StoreCueDlg.h"

#include <memory>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>

namespace {

// What the store step dialog proposed when it opened.
struct Proposal {
    // Stays 0 if the dialog callback never ran; step numbers start at 1, so 0 cannot be taken for
    // a real proposal.
    int number = 0;
    wxString fade;
    wxString duration;
};

// The id has to belong to a combo box of this dialog, because the result of the cast is used
// straight away.
wxString ComboText(wxDialog* dialog, int id) {
    return dynamic_cast<wxComboBox*>(dialog->FindWindow(id))->GetValue();
}

// Answers the store step dialog after noting its proposal and, optionally,
// choosing another step number and times.
AnswerDialog<dxStoreCueDlg> StoreAnswer(int result, Proposal* proposal, int number = 0,
                                        const char* fade = nullptr,
                                        const char* duration = nullptr) {
    // The callback copies the pointer and not the Proposal, so the caller's variable must outlive
    // the command. The proposal is read before any control is touched; read later, it would hold
    // the test's own choices.
    return AnswerDialog<dxStoreCueDlg>(result, [=](dxStoreCueDlg* dialog) {
        *proposal = {dialog->GetStepNumber(), ComboText(dialog, dxStoreCueDlg::kFadeId),
                     ComboText(dialog, dxStoreCueDlg::kDurationId)};
        // Zero keeps the proposed number, which costs no real choice because steps count from 1. A
        // null fade or duration below likewise leaves the proposed text alone.
        if (number)
            dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(dxStoreCueDlg::kStepNumberId))
                ->SetValue(number);
        if (fade)
            dynamic_cast<wxComboBox*>(dialog->FindWindow(dxStoreCueDlg::kFadeId))->SetValue(fade);
        if (duration)
            dynamic_cast<wxComboBox*>(dialog->FindWindow(dxStoreCueDlg::kDurationId))
                ->SetValue(duration);
        // wxTEST_DIALOG answers without showing the dialog, so no OK button validates the controls
        // or transfers their values. That is done here; a cancelled dialog skips it, as a real one
        // would.
        if (result == wxID_OK) {
            EXPECT_TRUE(dialog->Validate() && dialog->TransferDataFromWindow());
        }
    });
}

// Answers a question and keeps what it asked.
struct Question {
    wxString message;
    wxString caption;
    // Kept for flags such as wxNO_DEFAULT, which decide what the Enter key answers.
    long style = 0;
};

// Each answer overwrites the whole Question, so one variable can serve several dialogs in a row,
// provided it is read between them where the texts differ.
AnswerDialog<wxMessageDialog> QuestionAnswer(int result, Question* question) {
    return AnswerDialog<wxMessageDialog>(result, [=](wxMessageDialog* dialog) {
        *question = {dialog->GetMessage(), dialog->GetCaption(), dialog->GetMessageDialogStyle()};
    });
}

// Counts the modal dialogs a command opens and cancels them unseen.
class DialogCounter : public wxModalDialogHook {
public:
    // The hook is active exactly as long as the object lives. A counter that stayed in scope would
    // also cancel dialogs that later lines of a test mean to answer.
    DialogCounter() { Register(); }
    ~DialogCounter() override { Unregister(); }
    int count = 0;

protected:
    // Any result other than wxID_NONE makes ShowModal return it at once, so the dialog never
    // appears and cannot block the test.
    int Enter(wxDialog*) override {
        ++count;
        return wxID_CANCEL;
    }
    // The base class declares Exit pure virtual, so it has to be defined even though counting
    // needs nothing from it.
    void Exit(wxDialog*) override {}
};

// Channel 255 holds 255 and channel 256 starts again at 0. Because neighbours differ, a set
// shifted by one channel compares unequal, which a uniform set such as Levels(9) would hide.
DmxLevels Ramp() {
    DmxLevels levels;
    for (int channel = 0; channel < 512; ++channel)
        levels[channel] = static_cast<std::uint8_t>(channel % 256);
    return levels;
}

class EditingCommandsTest : public EditorFrameTest {
protected:
    // Looks the pane up by its window id on each call, so no pointer is kept between steps of a
    // test.
    dxChannelDisplay* Editor() const {
        return dynamic_cast<dxChannelDisplay*>(wxWindow::FindWindowById(6063, m_frame));
    }
    const Show& TheShow() const { return m_frame->GetShow(); }
    // Gives the slot behind each row in display order. Slots count from 0 and step numbers from 1,
    // and unused slots have no row: slots 4 and 99 make two rows, for steps 5 and 100.
    std::vector<int> RowSlots(int list) const {
        std::vector<int> slots;
        for (long row = 0; row < CueList(list)->GetItemCount(); ++row)
            slots.push_back(static_cast<int>(CueList(list)->GetItemData(row)));
        return slots;
    }
    // Runs the command with every dialog cancelled; the number it opened.
    int DialogsOpenedBy(int command) {
        // Has to exist before the command runs, since the dialogs open inside it.
        DialogCounter counter;
        EXPECT_TRUE(Command(command));
        return counter.count;
    }
    // What rv860ze-tool dump prints for a saved show.
    nlohmann::ordered_json Dumped(const std::filesystem::path& path) const {
        // The image and the show are large, so they are kept on the heap rather than the stack.
        auto image = std::make_unique<ShowImage>();
        std::string error;
        // EXPECT is needed here, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(ReadSettingsFile(path.string(), *image, error)) << error;
        auto show = std::make_unique<Show>();
        EXPECT_TRUE(ParseImage(*show, image->data()));
        return ShowToJson(*show);
    }
};

} // namespace

TEST_F(EditingCommandsTest, RecordWithNothingSelectedProposesStepOneWithTwoSeconds) {
    Editor()->SetLevels(Ramp());
    Proposal proposal;
    // The proposal is accepted untouched, so the times checked below also show that "2.0s" is read
    // back as 2000 milliseconds.
    wxTEST_DIALOG(Command(kIdRecordStep), StoreAnswer(wxID_OK, &proposal));
    EXPECT_EQ(proposal.number, 1);
    EXPECT_EQ(proposal.fade, "2.0s");
    EXPECT_EQ(proposal.duration, "2.0s");
    EXPECT_EQ(RowSlots(0), std::vector<int>{0});
    EXPECT_EQ(CueList(0)->GetFade(0), 2000);
    EXPECT_EQ(CueList(0)->GetDuration(0), 2000);
    EXPECT_EQ(*CueList(0)->GetLevels(0), Ramp());
    // The step just stored becomes the current one, given as a slot: step 1 is slot 0.
    EXPECT_EQ(m_frame->CurStep(), 0);
}

TEST_F(EditingCommandsTest, RecordOnTheSelectedStepReplacesItsTimesAndLevels) {
    Slots(0).PutStep(0, 0, 0, Levels(1));
    // A duration of -2 is the code that the dialog shows as STOP.
    Slots(0).PutStep(2, 1500, -2, Levels(2));
    // Slot 1 is unused, so the second row is slot 2 and the dialog has to propose step 3, not step
    // 2.
    SelectRow(0, 1);
    ASSERT_EQ(m_frame->CurStep(), 2);
    Editor()->SetLevels(Levels(9));
    Proposal proposal;
    // The 0 keeps the proposed step 3. The text "OFF" must come back as the fade code -3, and a
    // bare "3" as three seconds, 3000 milliseconds.
    wxTEST_DIALOG(Command(kIdRecordStep), StoreAnswer(wxID_OK, &proposal, 0, "OFF", "3"));
    EXPECT_EQ(proposal.number, 3);
    EXPECT_EQ(proposal.fade, "1.5s");
    EXPECT_EQ(proposal.duration, "STOP");
    // Still two rows: the step was replaced in its slot and not added beside the old one.
    EXPECT_EQ(RowSlots(0), (std::vector<int>{0, 2}));
    EXPECT_EQ(CueList(0)->GetFade(2), -3);
    EXPECT_EQ(CueList(0)->GetDuration(2), 3000);
    EXPECT_EQ(*CueList(0)->GetLevels(2), Levels(9));
}

// The proposed step stays current when the dialog is cancelled; the dialog
// offers no number beyond the last slot.
TEST_F(EditingCommandsTest, CancelStoresNothingAndTheLastSlotTakesAStep) {
    Slots(0).PutStep(4, 100, 100, Levels(1));
    SelectRow(0, 0);
    Proposal proposal;
    // Step 1 is entered before the dialog is cancelled, so a number that was typed but not
    // confirmed must neither store a step nor move the current one.
    wxTEST_DIALOG(Command(kIdRecordStep), StoreAnswer(wxID_CANCEL, &proposal, 1));
    EXPECT_EQ(RowSlots(0), std::vector<int>{4});
    EXPECT_EQ(m_frame->CurStep(), 4);

    // Step 100 is slot 99, the last slot of a list.
    wxTEST_DIALOG(Command(kIdRecordStep), StoreAnswer(wxID_OK, &proposal, 100));
    EXPECT_EQ(RowSlots(0), (std::vector<int>{4, 99}));
    EXPECT_EQ(m_frame->CurStep(), 99);
}

TEST_F(EditingCommandsTest, AddProposesTheStepAfterTheLastOneWithTwoAndFiveSeconds) {
    struct Case {
        std::vector<int> used;
        int proposed;
    };
    // The proposal follows the highest used slot and does not fill gaps: slots 0, 1 and 5 lead to
    // step 7, which is slot 6, although slots 2 to 4 are free.
    const Case cases[] = {{{}, 1}, {{0}, 2}, {{0, 1}, 3}, {{0, 1, 5}, 7}, {{98}, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed);
        // Without this the step stored by the previous case would remain and could raise the next
        // proposal.
        Slots(0).ClearSteps();
        for (int slot : c.used)
            Slots(0).PutStep(slot, 0, 0, Levels(0));
        Proposal proposal;
        wxTEST_DIALOG(Command(kIdAddStep), StoreAnswer(wxID_OK, &proposal));
        EXPECT_EQ(proposal.number, c.proposed);
        EXPECT_EQ(proposal.fade, "2.0s");
        EXPECT_EQ(proposal.duration, "5.0s");
        // Step numbers become slots by subtracting one; for the case that proposes 7, the new step
        // is read from slot 6.
        EXPECT_EQ(CueList(0)->GetDuration(c.proposed - 1), 5000);
        EXPECT_EQ(m_frame->CurStep(), c.proposed - 1);
    }
}

TEST_F(EditingCommandsTest, AddDoesNothingOnceTheLastSlotIsUsed) {
    Slots(0).PutStep(99, 0, 0, Levels(0));
    // Slots 0 to 98 are free, but Add looks past the highest used slot, and nothing follows slot
    // 99.
    EXPECT_EQ(DialogsOpenedBy(kIdAddStep), 0);
    EXPECT_EQ(RowSlots(0), std::vector<int>{99});
}

TEST_F(EditingCommandsTest, DeleteAsksForTheSelectedStepAndYesDeletesIt) {
    Slots(0).PutStep(0, 0, 0, Levels(0));
    Slots(0).PutStep(3, 0, 0, Levels(0));
    EXPECT_EQ(DialogsOpenedBy(kIdDeleteStep), 0); // no row selected: nothing to ask
    EXPECT_EQ(RowSlots(0), (std::vector<int>{0, 3}));

    Question question;
    // The second row is slot 3, so the question must name cue 4: the number a user sees, not the
    // row or the slot.
    SelectRow(0, 1);
    wxTEST_DIALOG(Command(kIdDeleteStep), QuestionAnswer(wxID_NO, &question));
    EXPECT_EQ(question.message, "Delete Cue 4");
    EXPECT_EQ(question.caption, "Delete Cue ?");
    EXPECT_EQ(RowSlots(0), (std::vector<int>{0, 3}));
    wxTEST_DIALOG(Command(kIdDeleteStep), QuestionAnswer(wxID_YES, &question));
    EXPECT_EQ(RowSlots(0), std::vector<int>{0});
    // The current step stays at slot 3 although that slot is now empty; deleting does not move it
    // to a remaining row.
    EXPECT_EQ(m_frame->CurStep(), 3);
}

TEST_F(EditingCommandsTest, DeleteWithSeveralRowsSelectedAsksOnceAndDeletesThemAll) {
    for (int slot : {0, 1, 4, 6})
        Slots(0).PutStep(slot, 0, 0, Levels(0));
    // Selections add up, and they are made out of order here. Rows 1, 3 and 2 hold slots 1, 6 and
    // 4, yet the question has to list steps 2, 5 and 7 in rising order.
    SelectRow(0, 1);
    SelectRow(0, 3);
    SelectRow(0, 2);
    Question question;
    wxTEST_DIALOG(Command(kIdDeleteStep), QuestionAnswer(wxID_NO, &question));
    EXPECT_EQ(question.message, "Delete Cues 2, 5, 7");
    EXPECT_EQ(question.caption, "Delete Cue ?");
    EXPECT_EQ(RowSlots(0), (std::vector<int>{0, 1, 4, 6}));
    // Rows move up as steps go. A deletion that went on by row index would miss one of them, which
    // the single slot left here rules out.
    wxTEST_DIALOG(Command(kIdDeleteStep), QuestionAnswer(wxID_YES, &question));
    EXPECT_EQ(RowSlots(0), std::vector<int>{0});
    // The lowest deleted slot is current afterwards, not slot 4, whose row was selected last.
    EXPECT_EQ(m_frame->CurStep(), 1);
}

// What the Editor pane holds, as its caption and the status bar say it:
// rows clicked with the mouse, the one-key commands typed, the preheat and
// mask loaded and stored, and a step deleted from under the pane.
TEST_F(EditingCommandsTest, EditorCaptionAndStatusSayWhatThePaneHolds) {
    Slots(0).PutStep(0, 0, 0, Levels(10));
    Slots(0).PutStep(2, 0, 0, Levels(30));
    // An idle pass runs before the caption is read, so an update that the frame leaves for idle
    // time is seen. The status text below is read without one.
    auto caption = [this] {
        wxTheApp->ProcessIdle();
        return wxAuiManager::GetManager(m_frame)->GetPane("Editor").caption;
    };
    auto status = [this] { return m_frame->GetStatusBar()->GetStatusText(0); };
    wxUIActionSimulator mouse;
    // Clicks with simulated mouse input, so the list's own selection handling runs. Such input
    // arrives through the event loop, so the click is waited for until the list reports the slot
    // of that row.
    auto clickRow = [&](long row) {
        wxRect rect;
        CueList(0)->GetItemRect(row, rect);
        mouse.MouseMove(CueList(0)->ClientToScreen(rect.GetPosition() + wxPoint(20, 4)));
        // Lets the pointer's move be handled before the button goes down.
        Pump(30);
        mouse.MouseClick();
        PumpUntil([&] { return CueList(0)->SelectedStep() == RowSlots(0)[row]; });
    };
    EXPECT_EQ(caption(), "Editor");
    clickRow(1);
    EXPECT_EQ(Editor()->GetLevels(), Levels(30));
    // The dash is given as UTF-8 bytes, and FromUTF8 keeps the comparison independent of the
    // locale.
    EXPECT_EQ(caption(), wxString::FromUTF8("Editor \xE2\x80\x94 Button 1, step 3"));

    ASSERT_TRUE(Command(kIdPreheatEdit));
    // Loading the preheat drops the row selection, since the pane no longer shows that step.
    EXPECT_EQ(CueList(0)->SelectedStep(), -1);
    EXPECT_EQ(caption(), wxString::FromUTF8("Editor \xE2\x80\x94 Preheat"));
    ClickIntoTheEditorPane();
    wxUIActionSimulator keys;
    // The wait below watches the first channel, which is still zero in the preheat just loaded, so
    // a non-zero value means that the typed command was carried out.
    keys.Text("1'5");
    keys.Char(WXK_RETURN);
    PumpUntil([&] { return Editor()->GetLevels()[0] != 0; });
    EXPECT_EQ(caption(), wxString::FromUTF8("Editor \xE2\x80\x94 new levels"));
    ASSERT_TRUE(Command(kIdPreheatStore));
    EXPECT_EQ(status(), "Preheat stored");
    // Storing renames what the pane holds without loading it again: the new levels are now the
    // preheat.
    EXPECT_EQ(caption(), wxString::FromUTF8("Editor \xE2\x80\x94 Preheat"));

    // Levels set from code count as new levels too. 200 is high enough to be accepted as a mask; a
    // refused one would not give the status checked next.
    Editor()->SetLevels(Levels(200));
    EXPECT_EQ(caption(), wxString::FromUTF8("Editor \xE2\x80\x94 new levels"));
    ASSERT_TRUE(Command(kIdMaskStore));
    EXPECT_EQ(status(), "Mask stored");
    EXPECT_EQ(caption(), wxString::FromUTF8("Editor \xE2\x80\x94 Mask"));
    ASSERT_TRUE(Command(kIdMaskEdit));
    EXPECT_EQ(caption(), wxString::FromUTF8("Editor \xE2\x80\x94 Mask"));

    clickRow(1);
    EXPECT_EQ(caption(), wxString::FromUTF8("Editor \xE2\x80\x94 Button 1, step 3"));
    Question question;
    wxTEST_DIALOG(Command(kIdDeleteStep), QuestionAnswer(wxID_YES, &question));
    EXPECT_EQ(RowSlots(0), std::vector<int>{0});
    // Deleting the step leaves its levels in the pane. They belong to no stored step any more, so
    // the caption has to fall back to new levels.
    EXPECT_EQ(Editor()->GetLevels(), Levels(30));
    EXPECT_EQ(caption(), wxString::FromUTF8("Editor \xE2\x80\x94 new levels"));

    Proposal proposal;
    // Only slot 0 is left, so Add proposes step 2 and stores the levels of the deleted step there.
    wxTEST_DIALOG(Command(kIdAddStep), StoreAnswer(wxID_OK, &proposal));
    EXPECT_EQ(status(), "Step 2 stored");
    EXPECT_EQ(caption(), wxString::FromUTF8("Editor \xE2\x80\x94 Button 1, step 2"));
}

TEST_F(EditingCommandsTest, ClearAsksWithNoAsDefaultAndYesClearsOnlyTheCurrentList) {
    Slots(0).PutStep(0, 0, 0, Levels(0));
    Slots(1).PutStep(0, 0, 0, Levels(0));
    // Both lists hold a step, so clearing the wrong one, or both, would show in the last two
    // checks.
    SelectPage(1);
    Question question;
    wxTEST_DIALOG(Command(kIdClearCuelist), QuestionAnswer(wxID_NO, &question));
    EXPECT_EQ(question.message, "Clear Cuelist 2");
    EXPECT_EQ(question.caption, "Clear Cuelist ?");
    EXPECT_TRUE(question.style & wxNO_DEFAULT);
    EXPECT_EQ(RowSlots(1), std::vector<int>{0});
    wxTEST_DIALOG(Command(kIdClearCuelist), QuestionAnswer(wxID_YES, &question));
    EXPECT_EQ(RowSlots(1), std::vector<int>{});
    EXPECT_EQ(RowSlots(0), std::vector<int>{0});
}

// The real question, answered with the Enter key.
TEST_F(EditingCommandsTest, ClearAnsweredWithEnterKeepsTheList) {
    Slots(0).PutStep(0, 0, 0, Levels(0));
    wxUIActionSimulator keys;
    keys.MouseMove(m_frame->GetScreenRect().GetPosition() + m_frame->GetSize() / 2);
    Pump(50);
    wxTimer enter;
    // The command blocks inside the dialog, so the key has to come from a timer served by the
    // dialog's own event loop. The timer repeats every 300 milliseconds, which gives a key sent
    // too early another try.
    enter.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { keys.Char(WXK_RETURN); });
    enter.Start(300);
    ASSERT_TRUE(Command(kIdClearCuelist));
    // A timer left running would go on sending Return to whatever window has the focus.
    enter.Stop();
    EXPECT_EQ(RowSlots(0), std::vector<int>{0});
}

// Pages and lists differ in this view mode: the page after the five faders
// is the Up button's list 12 (shown as 13). Every list of a loaded show
// holds the image's placeholder step in slot 0, which recording replaces.
TEST_F(EditingCommandsTest, CommandsWorkOnTheListOfTheSelectedPage) {
    WriteToolShow(R"({"settings": {"upDownPlayback": 1}})", TempPath("updown.rvz"));
    m_frame->Files().LoadFile(TempFile("updown.rvz"));
    ASSERT_TRUE(Command(6025));
    ASSERT_EQ(Notebook()->GetPageText(5), "Button Up");
    // Going to page 0 first makes the next selection a real page change, whichever page the view
    // mode left in front.
    SelectPage(0);
    SelectPage(5);
    ASSERT_EQ(m_frame->CurCueList(), 12);

    Proposal proposal;
    wxTEST_DIALOG(Command(kIdRecordStep), StoreAnswer(wxID_OK, &proposal));
    EXPECT_EQ(RowSlots(12), std::vector<int>{0});
    EXPECT_EQ(CueList(12)->GetDuration(0), 2000);
    // List 5 shares its number with the page, so it would have received the step if the page index
    // were used as the list.
    EXPECT_NE(CueList(5)->GetDuration(0), 2000);
    Question question;
    wxTEST_DIALOG(Command(kIdClearCuelist), QuestionAnswer(wxID_NO, &question));
    EXPECT_EQ(question.message, "Clear Cuelist 13");
}

TEST_F(EditingCommandsTest, PreheatOfAll255IsRefusedAndAllZeroIsTaken) {
    Editor()->SetLevels(Ramp());
    ASSERT_TRUE(Command(kIdPreheatStore));
    EXPECT_EQ(TheShow().m_preheat, Ramp());

    Editor()->SetLevels(Levels(255));
    {
        // The answerer lives in this block alone, so the checks after it run without it and the
        // silent store gets one of its own.
        MessageBoxAnswerer boxes;
        ASSERT_TRUE(Command(kIdPreheatStore));
        EXPECT_EQ(boxes.captions, std::vector<wxString>{"Message"});
        EXPECT_EQ(boxes.messages,
                  std::vector<wxString>{"This is NOT a preheat!\nChange at least one channel"});
    }
    // A refused preheat leaves the stored one as it was, unlike a refused mask, which erases it.
    EXPECT_EQ(TheShow().m_preheat, Ramp());
    ASSERT_TRUE(Command(kIdPreheatEdit));
    EXPECT_EQ(Editor()->GetLevels(), Ramp());

    Editor()->SetLevels(Levels(0));
    MessageBoxAnswerer silent;
    ASSERT_TRUE(Command(kIdPreheatStore));
    EXPECT_TRUE(silent.messages.empty());
    // The pane already holds zeros. Overwriting them makes the next check depend on the stored
    // preheat being loaded.
    Editor()->SetLevels(Levels(7));
    ASSERT_TRUE(Command(kIdPreheatEdit));
    EXPECT_EQ(Editor()->GetLevels(), Levels(0));
}

TEST_F(EditingCommandsTest, MaskBelow192ErasesTheStoredMaskAndSaysSo) {
    struct Case {
        std::uint8_t highest;
        bool taken;
    };
    // 75% of 255 is 191.25, so 192 is the lowest level that passes and 191 the highest that fails.
    for (Case c : {Case{192, true}, Case{191, false}, Case{255, true}, Case{0, false}}) {
        SCOPED_TRACE(c.highest);
        // A good mask is stored at the start of each round, so that a refusal has something to
        // erase.
        Editor()->SetLevels(Levels(200));
        ASSERT_TRUE(Command(kIdMaskStore));
        ASSERT_EQ(TheShow().m_settings.maskPresent, 1);

        DmxLevels levels = Levels(0);
        // One channel is enough to make a mask: the other 511 are zero in the accepted cases as
        // well.
        levels[300] = c.highest;
        Editor()->SetLevels(levels);
        MessageBoxAnswerer boxes;
        ASSERT_TRUE(Command(kIdMaskStore));
        EXPECT_EQ(TheShow().m_settings.maskPresent, c.taken ? 1 : 0);
        EXPECT_EQ(TheShow().m_mask, c.taken ? levels : Levels(0));
        EXPECT_EQ(boxes.messages.size(), c.taken ? 0u : 1u);
        if (!c.taken) {
            EXPECT_EQ(boxes.messages[0], "This is NOT a mask!\nChange at least one channel > 75%");
        }
    }
}

TEST_F(EditingCommandsTest, EditLoadsTheSetsAndClearRemovesThem) {
    Editor()->SetLevels(Levels(250));
    ASSERT_TRUE(Command(kIdMaskStore));
    // Replaces the mask's levels in the pane, so that the Edit command has to bring them back from
    // the show.
    Editor()->SetLevels(Levels(40));
    ASSERT_TRUE(Command(kIdPreheatStore));
    ASSERT_TRUE(Command(kIdMaskEdit));
    EXPECT_EQ(Editor()->GetLevels(), Levels(250));

    // Clearing has to reset the presence flag together with the levels, and both are checked.
    ASSERT_TRUE(Command(kIdMaskClear));
    ASSERT_TRUE(Command(kIdPreheatClear));
    EXPECT_EQ(TheShow().m_mask, Levels(0));
    EXPECT_EQ(TheShow().m_settings.maskPresent, 0);
    EXPECT_EQ(TheShow().m_preheat, Levels(0));
}

TEST_F(EditingCommandsTest, FineChannelsOkWritesTheTableAndCancelKeepsIt) {
    // The spin controls have consecutive ids in channel order, so the first id plus 9 is channel
    // 10.
    auto setChannel10 = [](dxFineSelectDlg* dialog) {
        dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(dxFineSelectDlg::kFirstSpinId + 9))
            ->SetValue(1);
    };
    // The value is changed before Cancel, so the empty table below shows that the entry was
    // dropped.
    wxTEST_DIALOG(Command(kIdFineChannels),
                  AnswerDialog<dxFineSelectDlg>(wxID_CANCEL, setChannel10));
    EXPECT_EQ(TheShow().m_mask16, Mask16Table{});

    wxTEST_DIALOG(Command(kIdFineChannels), AnswerDialog<dxFineSelectDlg>(wxID_OK, setChannel10));
    Mask16Table expected{};
    // Only channel 10 was entered. OK marks its neighbour, channel 11, with -128 as the second
    // half of the pair.
    expected[9] = 1;
    expected[10] = -128;
    EXPECT_EQ(TheShow().m_mask16, expected);
}

// A new user's first session, with real keys: r and Enter record step 1, a
// and Enter add step 2, a click on row 1 loads it back, 16 Bit pairs
// channels 10 and 11, and the saved file holds exactly that.
TEST_F(EditingCommandsTest, FirstSessionWithRealKeysReachesTheSavedFile) {
    wxUIActionSimulator keys;
    auto typeKey = [&](char key) {
        ClickIntoTheEditorPane();
        // The script must be in place before the key is sent, because the dialog opens while the
        // events are being pumped.
        ModalScript script({PressEnterInTheDialog(keys)});
        keys.Char(key);
        // Waiting for the dialog to be gone as well keeps the next levels from being set while the
        // command is still storing the current ones.
        ASSERT_TRUE(PumpUntil([&] { return script.Finished() && !ActiveModalDialog(); }, 5000));
    };
    Editor()->SetLevels(Ramp());
    typeKey('r');
    Editor()->SetLevels(Levels(128));
    typeKey('a');
    ASSERT_EQ(RowSlots(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(CueList(0)->GetItemText(0, 1), "2.0s");
    EXPECT_EQ(CueList(0)->GetItemText(1, 2), "5.0s");

    // The pane holds 128 everywhere at this point, so the ramp can only come from step 1.
    SelectRow(0, 0);
    EXPECT_EQ(Editor()->GetLevels(), Ramp());

    ModalScript fine({
        [&](wxDialog* dialog) {
            keys.MouseMove(dialog->GetScreenRect().GetPosition() + wxPoint(40, 40));
            // The typed keys go to the focused window, so this step reports success only when the
            // dialog is on screen and some window has the focus.
            dialog->FindWindow(dxFineSelectDlg::kFirstSpinId + 9)->SetFocus();
            return dialog->IsShownOnScreen() && wxWindow::FindFocus();
        },
        [&](wxDialog*) {
            // Selects the old text, so that the typed 1 replaces it instead of being added to it.
            // Tab then leaves the field, which makes the control take the text over.
            keys.Char('a', wxMOD_CONTROL);
            keys.Text("1");
            keys.Char(WXK_TAB);
            return true;
        },
        [&](wxDialog* dialog) {
            // Reports failure until the control has taken the typed value; OK pressed before that
            // could write the old one.
            if (dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(dxFineSelectDlg::kFirstSpinId + 9))
                    ->GetValue() != 1)
                return false;
            keys.MouseMove(dialog->FindWindow(wxID_OK)->GetScreenRect().GetPosition() +
                           wxPoint(5, 5));
            return true;
        },
        [&](wxDialog*) { return keys.MouseClick(); },
    });
    ASSERT_TRUE(Command(kIdFineChannels));
    ASSERT_TRUE(fine.Finished());

    m_frame->Files().SaveFile(TempFile("first.rvz"));
    // Read back from the file and not from the frame, so levels or times lost while saving would
    // show.
    auto dumped = Dumped(TempPath("first.rvz"));
    nlohmann::json steps = dumped["cuelists"][0];
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]["fade"], 2000);
    EXPECT_EQ(steps[0]["duration"], 2000);
    EXPECT_EQ(steps[0]["levels"], nlohmann::json(Ramp()));
    EXPECT_EQ(steps[1]["fade"], 2000);
    EXPECT_EQ(steps[1]["duration"], 5000);
    EXPECT_EQ(steps[1]["levels"], nlohmann::json(Levels(128)));
    nlohmann::json mask16 = dumped["mask16"];
    ASSERT_EQ(mask16.size(), 512u);
    EXPECT_EQ(mask16[9], 1);
    EXPECT_EQ(mask16[10], -128);
    // Counting the entries shows that channels 10 and 11 are the only ones the dialog changed.
    int nonZero = 0;
    for (const auto& entry : mask16)
        nonZero += entry != 0;
    EXPECT_EQ(nonZero, 2);
}
