// Step editing on the main frame: the clipboard between cuelists and as
// text, inserting, moving and cutting steps, copying and swapping whole
// cuelists, with the keys a user presses and the show as it is saved.

#include "ChannelDisplay.h"
#include "CommandIds.h"
#include "GuiTestSupport.h"
#include "ModalTestSupport.h"
#include "SettingsFile.h"
#include "ShowJson.h"
#include "StoreCueDlg.h"

#include <memory>
#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/listbox.h>
#include <wx/uiaction.h>

namespace {

class StepEditCommandsTest : public EditorFrameTest {
protected:
    // Steps with durations 1000, 2000, ... so that their order shows.
    void FillSteps(int list, int count, int firstDuration = 1000) {
        for (int slot = 0; slot < count; ++slot)
            Slots(list).PutStep(slot, 100, firstDuration + 1000 * slot,
                                Levels(static_cast<std::uint8_t>(slot + 1)));
    }
    std::vector<int> Durations(int list) const {
        std::vector<int> durations;
        for (int slot = 0; CueList(list)->GetFade(slot) != kNoTime; ++slot)
            durations.push_back(CueList(list)->GetDuration(slot));
        return durations;
    }
    std::vector<int> RowSlots(int list) const {
        std::vector<int> slots;
        for (long row = 0; row < CueList(list)->GetItemCount(); ++row)
            slots.push_back(static_cast<int>(CueList(list)->GetItemData(row)));
        return slots;
    }
    std::vector<int> SelectedSlots(int list) const { return CueList(list)->SelectedSteps(); }
    void SelectSlots(int list, const std::vector<int>& slots) {
        for (int slot : slots)
            SelectRow(list, slot);
    }
    // Presses a key with modifiers as the user does, into the frame.
    void PressKey(int key, int modifiers) {
        ClickIntoTheEditorPane();
        wxUIActionSimulator keys;
        keys.Char(key, modifiers);
        Pump(100);
    }
    static wxString ClipboardText() {
        wxTextDataObject text;
        wxClipboardLocker locker;
        EXPECT_TRUE(wxTheClipboard->GetData(text));
        return text.GetText();
    }
    static void PutTextOnClipboard(const wxString& text) {
        wxClipboardLocker locker;
        wxTheClipboard->SetData(new wxTextDataObject(text));
    }
    nlohmann::ordered_json SavedCueList(int list) {
        m_frame->Files().SaveFile(TempFile("saved.rvz"));
        auto image = std::make_unique<ShowImage>();
        std::string error;
        EXPECT_TRUE(ReadSettingsFile(TempFile("saved.rvz").ToStdString(), *image, error));
        auto show = std::make_unique<Show>();
        EXPECT_TRUE(ParseImage(*show, image->data()));
        return ShowToJson(*show)["cuelists"][list];
    }
};

AnswerDialog<wxSingleChoiceDialog> Choose(int choice, wxArrayString* offered = nullptr) {
    return AnswerDialog<wxSingleChoiceDialog>(wxID_OK, [=](wxSingleChoiceDialog* dialog) {
        if (offered) {
            for (wxWindow* child : dialog->GetChildren())
                if (auto* list = dynamic_cast<wxListBox*>(child))
                    *offered = list->GetStrings();
        }
        dialog->SetSelection(choice);
    });
}

AnswerDialog<wxMessageDialog> Answer(int result, wxString* message = nullptr) {
    return AnswerDialog<wxMessageDialog>(result, [=](wxMessageDialog* dialog) {
        if (message)
            *message = dialog->GetMessage();
    });
}

} // namespace

// Ctrl+C on steps 1 and 3 of one cuelist and Ctrl+V on step 2 of another:
// the clipboard holds their JSON as text, they stand before the selected
// step, stay selected, and the saved show holds them there.
TEST_F(StepEditCommandsTest, CopyAndPasteBetweenCuelistsWithRealKeys) {
    FillSteps(0, 3);
    FillSteps(1, 2, 50000);
    SelectSlots(0, {0, 2});
    PressKey('C', wxMOD_CONTROL);
    std::vector<CueStep> copied = {{100, 1000, Levels(1)}, {100, 3000, Levels(3)}};
    EXPECT_EQ(nlohmann::json::parse(ClipboardText().utf8_string()),
              nlohmann::json(StepsToJson(copied)));

    SelectPage(1);
    SelectRow(1, 1);
    PressKey('V', wxMOD_CONTROL);
    EXPECT_EQ(Durations(1), (std::vector<int>{50000, 1000, 3000, 51000}));
    EXPECT_EQ(RowSlots(1), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(SelectedSlots(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(Durations(0), (std::vector<int>{1000, 2000, 3000}));

    auto saved = SavedCueList(1);
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[1]["duration"], 1000);
    EXPECT_EQ(saved[1]["levels"], nlohmann::ordered_json(Levels(1)));
    EXPECT_EQ(saved[2]["levels"], nlohmann::ordered_json(Levels(3)));
    EXPECT_EQ(saved[3]["duration"], 51000);
}

// Text from a text editor pastes as well; without a selected row it goes
// after the last step.
TEST_F(StepEditCommandsTest, PastedTextGoesAfterTheLastStep) {
    FillSteps(0, 2);
    PutTextOnClipboard(wxString::FromUTF8(
        StepsToJson({{0, kStopTime, Levels(7)}, {kOffTime, 500, Levels(8)}}).dump(2)));
    ASSERT_TRUE(Command(kIdPasteSteps));
    EXPECT_EQ(Durations(0), (std::vector<int>{1000, 2000, kStopTime, 500}));
    EXPECT_EQ(CueList(0)->GetFade(3), kOffTime);
    EXPECT_EQ(*CueList(0)->GetLevels(2), Levels(7));
    EXPECT_EQ(CueList(0)->GetItemText(2, 2), "STOP");
}

// What cannot be pasted leaves the cuelist as it was and says why.
TEST_F(StepEditCommandsTest, PasteRefusesWhatDoesNotFit) {
    const std::string step = StepsToJson({{100, 100, Levels(1)}}).dump();
    struct Case {
        int stepsBefore;
        std::string clipboard;
        const char* said; // empty: pasted
    };
    const Case cases[] = {
        {99, step, ""},
        {100, step, "Pasting 1 step would push the steps of Button 1 past step 100."},
        {99, "[" + step.substr(1, step.size() - 2) + "," + step.substr(1), "past step 100"},
        {3, "hello", "the text is not JSON"},
        {3, "[]", "expected an array of one or more steps"},
        {3, step.substr(1, step.size() - 2), "expected an array"},
        {3, R"([{"fade": "-", "duration": 0, "levels": []}])", "steps[0].levels"},
        {3, "   ", "The clipboard holds no steps."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard.substr(0, 40));
        Slots(0).ClearSteps();
        FillSteps(0, c.stepsBefore);
        PutTextOnClipboard(wxString::FromUTF8(c.clipboard));
        MessageBoxAnswerer boxes;
        ASSERT_TRUE(Command(kIdPasteSteps));
        if (*c.said == '\0') {
            EXPECT_TRUE(boxes.messages.empty());
            EXPECT_EQ(CueList(0)->GetItemCount(), c.stepsBefore + 1);
            continue;
        }
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_TRUE(boxes.messages[0].Contains(c.said)) << boxes.messages[0];
        EXPECT_EQ(boxes.captions[0], "Paste Steps");
        EXPECT_EQ(CueList(0)->GetItemCount(), c.stepsBefore);
    }
}

TEST_F(StepEditCommandsTest, FreeStepsAreRefusedAsSteps) {
    FillSteps(0, 1);
    PutTextOnClipboard(wxString::FromUTF8(StepsToJson({{kNoTime, 0, Levels(1)}}).dump()));
    MessageBoxAnswerer boxes;
    ASSERT_TRUE(Command(kIdPasteSteps));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].Contains("steps[0].fade")) << boxes.messages[0];
    EXPECT_EQ(Durations(0), std::vector<int>{1000});
}

// Cut takes the steps out and the later ones move up; Paste brings them back.
TEST_F(StepEditCommandsTest, CutMovesTheLaterStepsUpAndPasteBringsThemBack) {
    FillSteps(0, 5);
    SelectSlots(0, {1, 3});
    ASSERT_TRUE(Command(kIdCutSteps));
    EXPECT_EQ(Durations(0), (std::vector<int>{1000, 3000, 5000}));
    EXPECT_EQ(RowSlots(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(SelectedSlots(0), std::vector<int>{});

    SelectRow(0, 1);
    ASSERT_TRUE(Command(kIdPasteSteps));
    EXPECT_EQ(Durations(0), (std::vector<int>{1000, 2000, 4000, 3000, 5000}));
    EXPECT_EQ(SelectedSlots(0), (std::vector<int>{1, 2}));
}

// Alt+Up and Alt+Down move the selected steps, holes and all, and the
// selection and the Editor pane go with them; at the ends nothing moves.
TEST_F(StepEditCommandsTest, MoveKeysCarryTheSelectionWithTheSteps) {
    FillSteps(0, 5);
    SelectSlots(0, {1, 3});
    PressKey(WXK_UP, wxMOD_ALT);
    EXPECT_EQ(Durations(0), (std::vector<int>{2000, 1000, 4000, 3000, 5000}));
    EXPECT_EQ(SelectedSlots(0), (std::vector<int>{0, 2}));
    EXPECT_EQ(m_frame->CurStep(), 0);

    PressKey(WXK_UP, wxMOD_ALT);
    EXPECT_EQ(Durations(0), (std::vector<int>{2000, 1000, 4000, 3000, 5000}));
    EXPECT_EQ(SelectedSlots(0), (std::vector<int>{0, 2}));

    for (int i = 0; i < 3; ++i) // the third finds the last step selected
        PressKey(WXK_DOWN, wxMOD_ALT);
    EXPECT_EQ(Durations(0), (std::vector<int>{1000, 3000, 2000, 5000, 4000}));
    EXPECT_EQ(SelectedSlots(0), (std::vector<int>{2, 4}));
    EXPECT_EQ(RowSlots(0), (std::vector<int>{0, 1, 2, 3, 4}));
}

// Insert Step proposes the selected step's number and times; the steps
// from there on move down.
TEST_F(StepEditCommandsTest, InsertStepStoresBeforeTheSelectedStep) {
    FillSteps(0, 3);
    SelectRow(0, 1);
    int proposed = 0;
    auto answer = AnswerDialog<dxStoreCueDlg>(wxID_OK, [&](dxStoreCueDlg* dialog) {
        proposed = dialog->GetStepNumber();
        EXPECT_TRUE(dialog->Validate() && dialog->TransferDataFromWindow());
    });
    wxTEST_DIALOG(Command(kIdInsertStep), answer);
    EXPECT_EQ(proposed, 2);
    EXPECT_EQ(Durations(0), (std::vector<int>{1000, 2000, 2000, 3000}));
    EXPECT_EQ(*CueList(0)->GetLevels(1), Levels(2));
    EXPECT_EQ(*CueList(0)->GetLevels(2), Levels(2));
    EXPECT_EQ(*CueList(0)->GetLevels(3), Levels(3));
    EXPECT_EQ(SelectedSlots(0), std::vector<int>{1});

    Slots(0).ClearSteps();
    FillSteps(0, 100);
    SelectRow(0, 0);
    wxString message;
    wxTEST_DIALOG(Command(kIdInsertStep), answer, Answer(wxID_OK, &message));
    EXPECT_EQ(message, "Inserting a step would push the steps of Button 1 past step 100.");
    EXPECT_EQ(CueList(0)->GetDuration(99), 100000);
}

// Copy Cuelist asks before it replaces steps (No keeps them); Swap trades
// the two cuelists; the pages show it.
TEST_F(StepEditCommandsTest, CopyAndSwapCuelists) {
    FillSteps(0, 2);
    FillSteps(1, 3, 50000);
    wxArrayString offered;
    wxString question;
    wxTEST_DIALOG(Command(kIdCopyCuelist), Choose(0, &offered), Answer(wxID_NO, &question));
    EXPECT_EQ(offered.size(), 29u);
    EXPECT_EQ(offered[0], "Button 2 (3 steps)");
    EXPECT_EQ(offered[1], "Button 3 (empty)");
    EXPECT_EQ(question, "Replace the 3 steps of Button 2 with those of Button 1?");
    EXPECT_EQ(Durations(1), (std::vector<int>{50000, 51000, 52000}));

    wxTEST_DIALOG(Command(kIdCopyCuelist), Choose(0), Answer(wxID_YES));
    EXPECT_EQ(Durations(1), (std::vector<int>{1000, 2000}));
    EXPECT_EQ(RowSlots(1), (std::vector<int>{0, 1}));
    EXPECT_EQ(*CueList(1)->GetLevels(1), Levels(2));

    // An empty cuelist is replaced without a question.
    wxTEST_DIALOG(Command(kIdCopyCuelist), Choose(28));
    EXPECT_EQ(Durations(29), (std::vector<int>{1000, 2000}));

    Slots(2).PutStep(0, 0, 7000, Levels(9));
    wxTEST_DIALOG(Command(kIdSwapCuelists), Choose(1));
    EXPECT_EQ(Durations(0), std::vector<int>{7000});
    EXPECT_EQ(Durations(2), (std::vector<int>{1000, 2000}));
    EXPECT_EQ(RowSlots(0), std::vector<int>{0});
    auto saved = SavedCueList(2);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1]["duration"], 2000);
}

// A cuelist that no page has shown yet keeps its rows in the order that a
// list shown all along would have: list 21 is shown from the start (the
// test makes its list), list 20 only once the view mode has a page for it.
// Copying over a cuelist goes slot by slot, so the rows need not come out
// in slot order.
TEST_F(StepEditCommandsTest, ACuelistShownLateListsItsRowsAsOneShownAllAlong) {
    CueList(21);
    Slots(0).PutStep(0, 100, 1000, Levels(1));
    Slots(0).PutStep(9, 100, 2000, Levels(2));
    wxTEST_DIALOG(Command(kIdCopyCuelist), Choose(19));
    wxTEST_DIALOG(Command(kIdCopyCuelist), Choose(20));
    Slots(0).DeleteStep(0);
    Slots(0).PutStep(5, 100, 3000, Levels(3));
    wxTEST_DIALOG(Command(kIdCopyCuelist), Choose(19), Answer(wxID_YES));
    wxTEST_DIALOG(Command(kIdCopyCuelist), Choose(20), Answer(wxID_YES));
    ASSERT_TRUE(Command(wxID_UNDO));
    ASSERT_TRUE(Command(wxID_UNDO));
    ASSERT_TRUE(Command(wxID_REDO));
    ASSERT_TRUE(Command(wxID_REDO));
    ASSERT_EQ(RowSlots(21), (std::vector<int>{9, 5}));

    ASSERT_TRUE(Command(kIdViewModeGripPanel));
    ASSERT_EQ(PageLists()[20], 20);
    EXPECT_EQ(RowSlots(20), RowSlots(21));
    // The late list's rows are live: a click makes the step current and
    // loads it into the Editor pane, and Undo takes the copy back.
    SelectPage(20);
    SelectRow(20, 1);
    EXPECT_EQ(m_frame->CurCueList(), 20);
    EXPECT_EQ(m_frame->CurStep(), 5);
    auto* editor = dynamic_cast<dxChannelDisplay*>(wxWindow::FindWindowById(kIdChannelEditor));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetLevels(), Levels(3));
    ASSERT_TRUE(Command(wxID_UNDO));
    ASSERT_TRUE(Command(wxID_UNDO));
    EXPECT_EQ(RowSlots(20), (std::vector<int>{0, 9}));
}

// A row dragged with the mouse onto another goes in before it and stays
// selected; dragged below the last row it goes to the end.
TEST_F(StepEditCommandsTest, DraggedRowsMoveBeforeTheRowTheyAreDroppedOn) {
    FillSteps(0, 5);
    wxUIActionSimulator mouse;
    auto rowPoint = [&](long row, int dy) {
        wxRect rect;
        CueList(0)->GetItemRect(row, rect);
        return CueList(0)->ClientToScreen(wxPoint(rect.x + 20, rect.y + dy));
    };
    auto drag = [&](wxPoint from, wxPoint to) {
        mouse.MouseMove(from);
        Pump(30);
        mouse.MouseDown();
        Pump(30);
        for (int i = 1; i <= 8; ++i) {
            mouse.MouseMove(from + (to - from) * i / 8);
            Pump(20);
        }
        mouse.MouseUp();
        Pump(50);
    };
    drag(rowPoint(0, 4), rowPoint(3, 2));
    EXPECT_EQ(Durations(0), (std::vector<int>{2000, 3000, 1000, 4000, 5000}));
    EXPECT_EQ(SelectedSlots(0), std::vector<int>{2});
    EXPECT_EQ(m_frame->CurStep(), 2);

    wxRect last;
    CueList(0)->GetItemRect(4, last);
    drag(rowPoint(1, 4), CueList(0)->ClientToScreen(wxPoint(last.x + 20, last.GetBottom() + 20)));
    EXPECT_EQ(Durations(0), (std::vector<int>{2000, 1000, 4000, 5000, 3000}));
    EXPECT_EQ(SelectedSlots(0), std::vector<int>{4});
}

// The keys with modifiers reach the step commands, not the one-key commands
// of the same letters (c clears the editor, v shows the DMX pane, i imports).
TEST_F(StepEditCommandsTest, ModifiedKeysReachTheStepCommands) {
    std::vector<int> received;
    m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        received.push_back(event.GetId());
        event.Skip();
    });
    ClickIntoTheEditorPane();
    CancelEveryDialog cancel;
    wxUIActionSimulator keys;
    keys.Char('C', wxMOD_CONTROL);
    keys.Char('X', wxMOD_CONTROL);
    keys.Char('V', wxMOD_CONTROL);
    keys.Char('I', wxMOD_CONTROL);
    keys.Char(WXK_UP, wxMOD_ALT);
    keys.Char(WXK_DOWN, wxMOD_ALT);
    PumpUntil([&] { return received.size() >= 6; });
    EXPECT_EQ(received, (std::vector<int>{kIdCopySteps, kIdCutSteps, kIdPasteSteps, kIdInsertStep,
                                          kIdMoveStepsUp, kIdMoveStepsDown}));
}

// Each step edit is one entry of the undo history: Ctrl+Z brings back the
// steps and the rows as they were and the show is unmodified again; Redo
// makes the edit again.
TEST_F(StepEditCommandsTest, EachEditIsOneUndoableChange) {
    FillSteps(0, 5);
    FillSteps(1, 2, 7000);
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::vector<int> durations0, durations1;
    } cases[] = {
        {"Cut Steps",
         [&] {
             CueList(0)->SelectSteps({1, 3});
             ASSERT_TRUE(Command(kIdCutSteps));
         },
         {1000, 3000, 5000},
         {7000, 8000}},
        {"Paste Steps",
         [&] {
             CueList(0)->SelectSteps({0});
             ASSERT_TRUE(Command(kIdCopySteps));
             CueList(0)->SelectSteps({4});
             ASSERT_TRUE(Command(kIdPasteSteps));
         },
         {1000, 2000, 3000, 4000, 1000, 5000},
         {7000, 8000}},
        {"Move Steps Down",
         [&] {
             CueList(0)->SelectSteps({2});
             PressKey(WXK_DOWN, wxMOD_ALT);
         },
         {1000, 2000, 4000, 3000, 5000},
         {7000, 8000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit();
        EXPECT_EQ(Durations(0), c.durations0);
        EXPECT_EQ(Durations(1), c.durations1);
        EXPECT_TRUE(m_frame->IsModified());
        PressKey('z', wxMOD_CONTROL);
        EXPECT_EQ(Durations(0), (std::vector<int>{1000, 2000, 3000, 4000, 5000}));
        EXPECT_EQ(RowSlots(0), (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_FALSE(m_frame->IsModified());
        ASSERT_TRUE(Command(wxID_REDO));
        EXPECT_EQ(Durations(0), c.durations0);
        ASSERT_TRUE(Command(wxID_UNDO));
    }
}
