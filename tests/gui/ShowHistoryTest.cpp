// Nothing the user made is lost: the modified mark in the title, the
// Save / Don't Save / Cancel question before a show is replaced or closed,
// Undo and Redo of every kind of change, and Save's care for steps that a
// show file cannot hold.

#include "ChannelDisplay.h"
#include "CommandIds.h"
#include "FineSelectDlg.h"
#include "GuiTestSupport.h"
#include "ModalTestSupport.h"
#include "SettingsDlg.h"
#include "SettingsFile.h"
#include "ShowJson.h"
#include "StoreCueDlg.h"

#include <deque>
#include <fstream>
#include <wx/checkbox.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

namespace {

// The whole title of an unmodified show without a file. Otherwise " - " and the show's name
// follow, with a star before the name while there are unsaved changes.
constexpr const char* kTitle = "RV860ze Editor by Tarvo lighting";

// Answers message boxes in turn from a list, keeping what each said.
class MessageAnswers : public wxModalDialogHook {
public:
    // Works from construction to destruction. The tests therefore put it in a block of its own
    // when a later step needs other answers.
    explicit MessageAnswers(std::deque<int> answers) : m_answers(std::move(answers)) { Register(); }
    ~MessageAnswers() override { Unregister(); }
    std::vector<wxString> captions;
    std::vector<wxString> messages;
    // An answer left over means that a message the test counted on never appeared.
    bool AllUsed() const { return m_answers.empty(); }

protected:
    // wxWidgets calls this before a modal dialog is shown. Any result but wxID_NONE becomes the
    // result of ShowModal, and the dialog never appears.
    int Enter(wxDialog* dialog) override {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        // Other dialogs are let through, so file dialogs and the editor's own dialogs can be
        // answered by other means.
        if (!box)
            return wxID_NONE;
        captions.push_back(box->GetCaption());
        messages.push_back(box->GetMessage());
        // A message too many is reported and cancelled. Without an answer the test would hang on a
        // box that nobody closes.
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected message \"" << box->GetMessage() << "\"";
            return wxID_CANCEL;
        }
        int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    void Exit(wxDialog*) override {}

private:
    std::deque<int> m_answers;
};

// Channel n holds n + offset, wrapped at 256: with offset 5, channel 0 is 5 and channel 251 is 0.
// The ramps used here have offsets below 256, so two with different offsets differ on every
// channel.
DmxLevels Ramp(int offset = 0) {
    DmxLevels levels;
    for (int channel = 0; channel < 512; ++channel)
        levels[channel] = static_cast<std::uint8_t>((channel + offset) % 256);
    return levels;
}

class ShowHistoryTest : public EditorFrameTest {
protected:
    dxChannelDisplay* Editor() const {
        return dynamic_cast<dxChannelDisplay*>(wxWindow::FindWindowById(kIdChannelEditor, m_frame));
    }
    wxString Title() const { return m_frame->GetTitle(); }
    std::string Dump() const { return ShowToJson(m_frame->GetShow()).dump(); }
    // Each row's item data is the slot of its step, counted from 0. Gaps show up here: rows for
    // steps 1, 3 and 5 give {0, 2, 4}.
    std::vector<int> RowSlots(int list) const {
        std::vector<int> slots;
        for (long row = 0; row < CueList(list)->GetItemCount(); ++row)
            slots.push_back(static_cast<int>(CueList(list)->GetItemData(row)));
        return slots;
    }
    // The show a settings file holds, as the editor opens it.
    std::string SavedDump(const std::filesystem::path& path) const {
        // Goes the same way as opening, including the dropping of empty placeholders. Without that
        // step the result could not be compared with Dump().
        auto image = std::make_unique<ShowImage>();
        std::string error;
        EXPECT_TRUE(ReadSettingsFile(path.string(), *image, error)) << error;
        auto saved = std::make_unique<Show>();
        ParseImage(*saved, image->data());
        DropEmptyPlaceholders(*saved);
        return ShowToJson(*saved).dump();
    }
    // Without the accelerator that follows a tab.
    wxString MenuLabel(int id) const {
        return m_frame->GetMenuBar()->GetLabel(id).BeforeFirst('\t');
    }

    // Records the Editor pane's levels as step number (1-based) of the
    // current list through Edit > Record Step.
    void Record(int number, const DmxLevels& levels) {
        // The command records what the pane shows, so the levels must be set before it runs.
        // Record(2, ...) fills slot 1.
        Editor()->SetLevels(levels);
        wxTEST_DIALOG(Command(kIdRecordStep),
                      AnswerDialog<dxStoreCueDlg>(wxID_OK, [=](dxStoreCueDlg* dialog) {
                          dynamic_cast<wxSpinCtrl*>(
                              dialog->FindWindow(dxStoreCueDlg::kStepNumberId))
                              ->SetValue(number);
                          // Does what wxWidgets does when OK is pressed, so the number set in the
                          // control reaches the dialog's data before the command uses it.
                          EXPECT_TRUE(dialog->Validate() && dialog->TransferDataFromWindow());
                      }));
    }
    void PressKeys(int key, int modifiers) {
        // Simulated keys go to the window that has the focus, so the click comes first. The keys
        // then arrive as events, and the pump gives them time to be handled.
        ClickIntoTheEditorPane();
        wxUIActionSimulator keys;
        keys.Char(key, modifiers);
        Pump(50);
    }
};

} // namespace

TEST_F(ShowHistoryTest, TitleMarksAModifiedShowAndSaveOrUndoClearsTheMark) {
    EXPECT_EQ(Title(), kTitle);
    Record(1, Ramp());
    EXPECT_TRUE(m_frame->IsModified());
    EXPECT_EQ(Title(), wxString(kTitle) + " - *Untitled");
    // The show has no file yet, so Save asks for a name. The second save further down needs no
    // answer, because club.rvz is known by then.
    AnswerPath(TempFile("club.rvz"));
    ASSERT_TRUE(Command(wxID_SAVE));
    EXPECT_EQ(Title(), wxString(kTitle) + " - club");

    Record(2, Ramp(5));
    EXPECT_EQ(Title(), wxString(kTitle) + " - *club");
    PressKeys('z', wxMOD_CONTROL);
    EXPECT_EQ(RowSlots(0), std::vector<int>{0});
    // Undo has come back to the state that was saved, so the star goes without another save.
    EXPECT_EQ(Title(), wxString(kTitle) + " - club");
    PressKeys('y', wxMOD_CONTROL);
    EXPECT_EQ(RowSlots(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(Title(), wxString(kTitle) + " - *club");
    PressKeys('z', wxMOD_CONTROL);
    // Ctrl+Shift+Z is a second shortcut for Redo and must do the same as Ctrl+Y above.
    PressKeys('z', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(RowSlots(0), (std::vector<int>{0, 1}));

    ASSERT_TRUE(Command(wxID_SAVE));
    EXPECT_EQ(Title(), wxString(kTitle) + " - club");
    EXPECT_FALSE(m_frame->IsModified());
}

// Each command that replaces or ends the show, with each answer.
TEST_F(ShowHistoryTest, GuardAsksBeforeNewOpenAndCloseAndKeepsTheShowUnlessAllowed) {
    enum class Action { New, Open, Close };
    struct Case {
        Action action;
        int answer;
        bool goesOn;
    };
    // Close appears only with Cancel, because any other answer would end the frame that the later
    // cases need. The next test covers closing for good.
    const Case cases[] = {
        {Action::New, wxID_CANCEL, false},   {Action::New, wxID_NO, true},
        {Action::New, wxID_YES, true},       {Action::Open, wxID_CANCEL, false},
        {Action::Open, wxID_NO, true},       {Action::Open, wxID_YES, true},
        {Action::Close, wxID_CANCEL, false},
    };
    // Three states that can be told apart: other.rvz holds one step, club.rvz two, and each case
    // edits the show to three.
    Record(1, Ramp(1));
    m_frame->Files().SaveFile(TempFile("other.rvz"));
    Record(2, Ramp(2));
    m_frame->Files().SaveFile(TempFile("club.rvz"));
    // The cases answered Yes overwrite club.rvz, so its bytes are kept and written back before
    // every case.
    std::vector<std::uint8_t> club = ReadBytes(TempPath("club.rvz"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.action) << " answered " << c.answer);
        WriteBytes(TempPath("club.rvz"), club);
        // Loaded directly and not through the Open command: after a cancelled case the show is
        // still modified, and no answer is set up at this point.
        m_frame->Files().LoadFile(TempFile("club.rvz"));
        Record(3, Ramp(3));
        std::string edited = Dump();
        MessageAnswers answers({c.answer});
        // A path is queued only when the command will get as far as the file dialog. After Cancel
        // it would be left over for a later case.
        if (c.action == Action::Open && c.goesOn)
            AnswerPath(TempFile("other.rvz"));
        if (c.action == Action::New)
            ASSERT_TRUE(Command(wxID_NEW));
        else if (c.action == Action::Open)
            ASSERT_TRUE(Command(wxID_OPEN));
        else
            EXPECT_FALSE(m_frame->Close(false));
        ASSERT_EQ(answers.messages.size(), 1u);
        EXPECT_EQ(answers.messages[0], "Save changes to club?");
        EXPECT_TRUE(answers.AllUsed());
        if (!c.goesOn) {
            EXPECT_EQ(Dump(), edited);
            EXPECT_EQ(Title(), wxString(kTitle) + " - *club");
            continue;
        }
        EXPECT_FALSE(m_frame->IsModified());
        // For Yes as well as No, the edited show must have made way for the new or opened one.
        EXPECT_NE(Dump(), edited);
        // Save wrote the edited show; Don't Save left the file as it was.
        EXPECT_EQ(SavedDump(TempPath("club.rvz")) == edited, c.answer == wxID_YES);
    }
}

TEST_F(ShowHistoryTest, CloseBoxCancelledStaysAndSavedCloses) {
    Record(1, Ramp());
    {
        MessageAnswers answers({wxID_CANCEL});
        EXPECT_FALSE(m_frame->Close(false));
        EXPECT_EQ(answers.messages, std::vector<wxString>{"Save changes to Untitled?"});
    }
    EXPECT_TRUE(m_frame->IsShown());
    MessageAnswers answers({wxID_YES});
    AnswerPath(TempFile("closing.rvz"));
    // Kept only to compare addresses below. Once the frame is closed it must not be used through
    // this pointer.
    wxWindow* frame = m_frame;
    EXPECT_TRUE(m_frame->Close(false));
    m_frame = nullptr;
    EXPECT_EQ(ReadBytes(TempPath("closing.rvz")).size(), 65536u);
    // Closing only marks a top-level window for deletion, and idle processing does the deleting.
    // The loop runs it by hand until the frame has left the list of windows.
    ASSERT_TRUE(PumpUntil([&] {
        wxTheApp->ProcessIdle();
        return wxTopLevelWindows.Find(frame) == nullptr;
    }));
}

// A file dropped on the window and one chosen from Open Recent replace the
// show as Open does, so they ask first too.
TEST_F(ShowHistoryTest, DropAndRecentFileAskBeforeReplacingAModifiedShow) {
    Record(1, Ramp(1));
    // Also puts other.rvz at the top of the recent files, where wxID_FILE1 finds it in the second
    // round.
    m_frame->Files().SaveFile(TempFile("other.rvz"));
    auto* target = dynamic_cast<wxFileDropTarget*>(m_frame->GetDropTarget());
    ASSERT_NE(target, nullptr);
    const std::pair<const char*, std::function<void()>> opens[] = {
        {"drop",
         [&] {
             wxArrayString files;
             files.Add(TempFile("other.rvz"));
             // Calls the drop target directly, as the end of a real drag would, so no mouse has to
             // be simulated.
             EXPECT_TRUE(target->OnDropFiles(10, 10, files));
         }},
        {"recent", [&] { ASSERT_TRUE(Command(wxID_FILE1)); }},
    };
    for (const auto& [name, open] : opens) {
        SCOPED_TRACE(name);
        Record(2, Ramp(2));
        std::string edited = Dump();
        {
            MessageAnswers answers({wxID_CANCEL});
            open();
            EXPECT_EQ(answers.messages, std::vector<wxString>{"Save changes to other?"});
        }
        EXPECT_EQ(Dump(), edited);
        EXPECT_TRUE(m_frame->IsModified());
        {
            // Don't Save reloads the one-step file, so the second way of opening starts from the
            // same state as the first.
            MessageAnswers answers({wxID_NO});
            open();
            EXPECT_TRUE(answers.AllUsed());
        }
        EXPECT_NE(Dump(), edited);
        EXPECT_EQ(Title(), wxString(kTitle) + " - other");
    }
}

// A save that does not happen (the name question cancelled, or the file not
// writable) must not let the show go.
TEST_F(ShowHistoryTest, GuardWithAFailingSaveKeepsTheShow) {
    Record(1, Ramp());
    std::string edited = Dump();
    {
        MessageAnswers answers({wxID_YES});
        // An empty path stands for a cancelled file dialog.
        AnswerPath("");
        // The result only says that the command was handled. Whether the show was kept is for the
        // dump below to tell.
        ASSERT_TRUE(Command(wxID_NEW));
    }
    EXPECT_EQ(Dump(), edited);
    {
        // Yes answers the question about saving, and OK closes the error box that follows when the
        // file cannot be written.
        MessageAnswers answers({wxID_YES, wxID_OK});
        AnswerPath(TempFile("no-such-folder/x.rvz"));
        EXPECT_FALSE(m_frame->Close(false));
        ASSERT_EQ(answers.captions.size(), 2u);
        EXPECT_EQ(answers.captions[1], "File Error");
    }
    EXPECT_EQ(Dump(), edited);
    EXPECT_TRUE(m_frame->IsModified());
}

// Every kind of change, undone and redone, against the show's dump, the
// rows, the selection and the Editor pane.
TEST_F(ShowHistoryTest, UndoAndRedoRoundTripEveryKindOfChange) {
    // editor: the Editor pane's levels when the command runs, which Undo
    // must bring back.
    struct Case {
        const char* name;
        DmxLevels editor;
        std::function<void()> change;
    };
    // For commands that ask before they act. The answers live just as long as the command runs, so
    // one question is allowed and any further one fails.
    auto yes = [this](int id) {
        MessageAnswers answers({wxID_YES});
        ASSERT_TRUE(Command(id));
    };
    // The names must match the texts in the Undo and Redo menu items, which are compared with them
    // below.
    const Case cases[] = {
        {"Record Step", Ramp(40), [&] { Record(2, Ramp(40)); }},
        {"Add Step", Ramp(50),
         [&] { wxTEST_DIALOG(Command(kIdAddStep), AnswerDialog<dxStoreCueDlg>(wxID_OK)); }},
        {"Delete Step", Ramp(99), [&] { yes(kIdDeleteStep); }},
        {"Clear Memory", Ramp(99), [&] { yes(kIdClearCuelist); }},
        {"Store Preheat", Ramp(60), [&] { Command(kIdPreheatStore); }},
        {"Store Mask", Levels(250), [&] { Command(kIdMaskStore); }},
        {"16 Bit", Ramp(99),
         [&] {
             wxTEST_DIALOG(Command(kIdFineChannels),
                           AnswerDialog<dxFineSelectDlg>(wxID_OK, [](dxFineSelectDlg* dialog) {
                               dynamic_cast<wxSpinCtrl*>(
                                   dialog->FindWindow(dxFineSelectDlg::kFirstSpinId + 9))
                                   ->SetValue(1);
                           }));
         }},
        {"Settings", Ramp(99),
         [&] {
             wxTEST_DIALOG(Command(kIdSettings),
                           AnswerDialog<dxRV860zeSettingsDlg>(wxID_OK, [](dxRV860zeSettingsDlg* d) {
                               auto* upDown = dynamic_cast<wxCheckBox*>(
                                   d->FindWindow(dxRV860zeSettingsDlg::kUpDownPlaybackId));
                               ASSERT_NE(upDown, nullptr);
                               // Toggled and not set to a fixed value, so the settings really
                               // change whatever they were before.
                               upDown->SetValue(!upDown->GetValue());
                           }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the list directly, past the history, so that every case starts with the same two
        // steps.
        Slots(0).ClearSteps();
        Record(1, Ramp(10));
        // Steps 1 and 3 leave slot 1 free, which is where the first case records its step 2.
        Record(3, Ramp(30));
        SelectRow(0, 1);
        // Set after the selection and different from the selected step's Ramp(30), so Undo cannot
        // pass by simply reloading that step.
        Editor()->SetLevels(c.editor);
        std::string before = Dump();
        std::vector<int> rowsBefore = RowSlots(0);
        int stepBefore = m_frame->CurStep();
        c.change();
        std::string after = Dump();
        // A change that did nothing would let all the undo checks below pass without testing
        // anything.
        ASSERT_NE(after, before);
        std::vector<int> rowsAfter = RowSlots(0);
        DmxLevels editorAfter = Editor()->GetLevels();
        EXPECT_EQ(MenuLabel(wxID_UNDO), wxString("&Undo ") + c.name);

        ASSERT_TRUE(Command(wxID_UNDO));
        EXPECT_EQ(Dump(), before);
        EXPECT_FALSE(m_frame->GetStatusBar()->GetStatusText(0).EndsWith("stored"))
            << "a store undone is still reported";
        EXPECT_EQ(RowSlots(0), rowsBefore);
        // Row 1 was selected. With slots 0 and 2 in use, that row shows slot 2.
        EXPECT_EQ(CueList(0)->SelectedStep(), 2);
        EXPECT_EQ(m_frame->CurStep(), stepBefore);
        // The pane's levels are not part of the show's dump, so they need a check of their own.
        EXPECT_EQ(Editor()->GetLevels(), c.editor);
        // Redo keeps a letter of its own when the history names it again.
        EXPECT_EQ(MenuLabel(wxID_REDO), wxString("R&edo ") + c.name);

        ASSERT_TRUE(Command(wxID_REDO));
        EXPECT_EQ(Dump(), after);
        EXPECT_EQ(RowSlots(0), rowsAfter);
        EXPECT_EQ(Editor()->GetLevels(), editorAfter);
        // Checks that an entry can be undone again after Redo, and leaves the show unchanged for
        // the next case.
        ASSERT_TRUE(Command(wxID_UNDO));
        EXPECT_EQ(Dump(), before);
    }
}

TEST_F(ShowHistoryTest, AHundredAndFiftyChangesUndoBackToTheStart) {
    std::string start = Dump();
    // Each round stores a level different from the one before, 1 to 150, so each makes an entry of
    // its own. All of them fit in a byte.
    for (int i = 1; i <= 150; ++i) {
        Editor()->SetLevels(Levels(static_cast<std::uint8_t>(i)));
        ASSERT_TRUE(Command(kIdPreheatStore));
    }
    for (int i = 0; i < 150; ++i)
        ASSERT_TRUE(Command(wxID_UNDO));
    EXPECT_EQ(Dump(), start);
    EXPECT_FALSE(m_frame->IsModified());
    EXPECT_EQ(Title(), kTitle);
}

TEST_F(ShowHistoryTest, GapIsNamedAndClosingItSavesEveryStepInOrder) {
    for (int number : {1, 2, 3, 5})
        Record(number, Ramp(number));
    // Row 1 is step 2. Deleting it from steps 1, 2, 3 and 5 leaves slots 0, 2 and 4.
    SelectOnlyRow(0, 1);
    {
        MessageAnswers answers({wxID_YES});
        ASSERT_TRUE(Command(kIdDeleteStep));
    }
    ASSERT_EQ(RowSlots(0), (std::vector<int>{0, 2, 4}));
    std::string withGaps = Dump();
    {
        MessageAnswers answers({wxID_CANCEL});
        m_frame->Files().SaveFile(TempFile("gaps.rvz"));
        ASSERT_EQ(answers.messages.size(), 1u);
        // Steps 3 and 5 are named because each has an empty slot before it. Step 1 already stands
        // where it belongs.
        EXPECT_TRUE(answers.messages[0].Contains("cuelist 1: steps 3 and 5"))
            << answers.messages[0];
    }
    EXPECT_FALSE(std::filesystem::exists(TempPath("gaps.rvz")));
    // Cancel must neither write a file nor renumber the steps.
    EXPECT_EQ(Dump(), withGaps);
    {
        MessageAnswers answers({wxID_OK});
        EXPECT_TRUE(m_frame->Files().SaveFile(TempFile("gaps.rvz")));
    }
    EXPECT_EQ(RowSlots(0), (std::vector<int>{0, 1, 2}));
    auto image = std::make_unique<ShowImage>();
    std::string error;
    ASSERT_TRUE(ReadSettingsFile(TempPath("gaps.rvz").string(), *image, error));
    auto saved = std::make_unique<Show>();
    ParseImage(*saved, image->data());
    // The steps recorded as 1, 3 and 5 now stand in slots 0, 1 and 2. For slot 2 the expected ramp
    // is 2 * 2 + 1 = 5, the number it was recorded under.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(*saved->m_cueLists[0].GetLevels(slot), Ramp(slot == 0 ? 1 : 2 * slot + 1));
    EXPECT_FALSE(saved->m_cueLists[0].IsUsed(3));
    // Closing the gaps changes the show, so it is an entry that can be undone like any other edit.
    EXPECT_EQ(MenuLabel(wxID_UNDO), "&Undo Close Gaps");
}

TEST_F(ShowHistoryTest, OverTheLimitSavesAsJsonAndReopensAsTheSameShow) {
    wxStatusBar* status = m_frame->GetStatusBar();
    ASSERT_EQ(status->GetFieldsCount(), 4);
    // A show without steps already counts 30, one for each of its 30 lists, because an empty list
    // counts as one.
    EXPECT_EQ(status->GetStatusText(2), "Steps 30/125");
    // These steps go in past the history, so the total in the status bar does not follow until the
    // Record below.
    for (int slot = 0; slot < 100; ++slot) {
        Slots(0).PutStep(slot, 100, 200, Levels(static_cast<std::uint8_t>(slot)));
        Slots(1).PutStep(slot, 300, -2, Levels(static_cast<std::uint8_t>(255 - slot)));
    }
    Record(5, Ramp()); // through the history, which updates the total
    // Two lists of 100 steps and 28 empty ones make 228. Recording step 5 overwrites a slot
    // already in use and adds nothing.
    EXPECT_EQ(status->GetStatusText(2), "Steps 228/125");
    auto* total = dynamic_cast<wxWindow*>(status->FindWindow("step_total"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->GetForegroundColour(), wxColour(200, 0, 0));
    std::string big = Dump();
    {
        MessageAnswers answers({wxID_YES});
        // The answers are used in order: the first path goes to Save, the second to the JSON save
        // that follows the Yes.
        AnswerPath(TempFile("big.rvz")); // no file yet: asks for one first
        AnswerPath(TempFile("big.json"));
        ASSERT_TRUE(Command(wxID_SAVE));
        EXPECT_TRUE(answers.AllUsed());
        EXPECT_EQ(answers.captions, std::vector<wxString>{"Too Many Steps"});
    }
    EXPECT_FALSE(std::filesystem::exists(TempPath("big.rvz")));
    EXPECT_EQ(Title(), wxString(kTitle) + " - big");
    EXPECT_FALSE(m_frame->IsModified());

    // The show counts as saved, so New asks nothing and no answer is set up for it.
    ASSERT_TRUE(Command(wxID_NEW));
    EXPECT_NE(Dump(), big);
    AnswerPath(TempFile("big.json"));
    ASSERT_TRUE(Command(wxID_OPEN));
    // The whole show must come back, both lists with their 100 steps, and not just the part that
    // fits in a settings file.
    EXPECT_EQ(Dump(), big);
    EXPECT_EQ(RowSlots(1).size(), 100u);
}

TEST_F(ShowHistoryTest, JsonWithAWrongTypeIsRefusedNamingTheKey) {
    Record(1, Ramp());
    std::string before = Dump();
    // The stream is a temporary, so it is closed at the end of this statement and the text is in
    // the file before LoadFile opens it.
    std::ofstream(TempPath("bad.json")) << R"({"settings": {"mergeMode": "two"}})";
    wxString caption, message;
    wxTEST_DIALOG(m_frame->Files().LoadFile(TempFile("bad.json")),
                  ExpectMessageBox(&caption, &message));
    EXPECT_EQ(caption, "File Error");
    // The key is given with its full path, section first, so the user can find the wrong value in
    // the file.
    EXPECT_TRUE(message.Contains("settings.mergeMode: expected an integer")) << message;
    EXPECT_EQ(Dump(), before);
    // The refused file must leave no trace in the title either: the show is still untitled and
    // still has its unsaved step.
    EXPECT_EQ(Title(), wxString(kTitle) + " - *Untitled");
}
