// The one current cuelist and step, as a user moves between pages, rows,
// dialogs and stores with real clicks and keys: the highlighted row and the
// Editor pane's caption say the same as what the next command takes.

#include "ChannelDisplay.h"
#include "GuiTestSupport.h"
#include "ModalTestSupport.h"

#include <wx/aui/auibook.h>
#include <wx/uiaction.h>

namespace {

wxString Caption(const wxString& what) {
    return wxString::FromUTF8("Editor \xE2\x80\x94 ") + what;
}

class CurrentStepTest : public EditorFrameTest {
protected:
    void SetUp() override {
        EditorFrameTest::SetUp();
        Slots(0).PutStep(0, 0, 0, Levels(10));
        Slots(2).PutStep(0, 0, 0, Levels(30));
    }

    dxChannelDisplay* Editor() const {
        return dynamic_cast<dxChannelDisplay*>(wxWindow::FindWindowById(6063, m_frame));
    }
    wxString EditorCaption() const {
        wxTheApp->ProcessIdle();
        return wxAuiManager::GetManager(m_frame)->GetPane("Editor").caption;
    }

    void ClickAt(const wxPoint& screen) {
        m_input.MouseMove(screen);
        Pump(30);
        m_input.MouseClick();
        Pump(30);
    }
    void ClickTab(int page) {
        wxAuiTabCtrl* tabs = nullptr;
        int tab = 0;
        ASSERT_TRUE(Notebook()->FindTab(Notebook()->GetPage(page), &tabs, &tab));
        // A tab knows its place once the tabs have been drawn.
        ASSERT_TRUE(PumpUntil([&] { return !tabs->GetPage(tab).rect.IsEmpty(); }));
        wxRect rect = tabs->GetPage(tab).rect;
        ClickAt(
            tabs->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
        ASSERT_TRUE(PumpUntil([&] { return Notebook()->GetSelection() == page; }));
    }
    void ClickRow(int list, long row) {
        wxRect rect;
        CueList(list)->GetItemRect(row, rect);
        ClickAt(CueList(list)->ClientToScreen(rect.GetPosition() + wxPoint(20, 4)));
        PumpUntil([&] { return CueList(list)->GetItemState(row, wxLIST_STATE_SELECTED) != 0; });
    }
    // A one-key command typed into the window, and Enter in the store step
    // dialog it opens.
    void TypeAndEnter(char key) {
        ClickIntoTheEditorPane();
        ModalScript script({PressEnterInTheDialog(m_input)});
        m_input.Char(key);
        ASSERT_TRUE(PumpUntil([&] { return script.Finished() && !ActiveModalDialog(); }, 5000));
    }

    wxUIActionSimulator m_input;
};

} // namespace

// Button 3's step 1 was the current one, then Button 1's; back on Button 3,
// no row of it may look current, a click on its row loads it, and Record
// stores into it what it holds, not Button 1's levels.
TEST_F(CurrentStepTest, BackOnAPageItsRowLoadsAgainAndRecordKeepsItsLevels) {
    ClickTab(2);
    ClickRow(2, 0);
    EXPECT_EQ(EditorCaption(), Caption("Button 3, step 1"));
    ClickTab(0);
    ClickRow(0, 0);
    EXPECT_EQ(EditorCaption(), Caption("Button 1, step 1"));

    ClickTab(2);
    EXPECT_EQ(m_frame->CurCueList(), 2);
    EXPECT_EQ(CueList(2)->SelectedStep(), -1);
    ClickRow(2, 0);
    EXPECT_EQ(EditorCaption(), Caption("Button 3, step 1"));
    EXPECT_EQ(Editor()->GetLevels(), Levels(30));

    TypeAndEnter('r');
    EXPECT_EQ(*m_frame->GetShow().m_cueLists[2].GetLevels(0), Levels(30));
    EXPECT_EQ(*m_frame->GetShow().m_cueLists[0].GetLevels(0), Levels(10));
    EXPECT_EQ(EditorCaption(), Caption("Button 3, step 1"));
}

// OK in the Settings dialog changes no page: the caption and the next Add
// Step stay with the cuelist the user was on.
TEST_F(CurrentStepTest, SettingsOkKeepsThePageAndTheStep) {
    ClickTab(2);
    ClickRow(2, 0);
    ClickIntoTheEditorPane();
    ModalScript settings({
        [&](wxDialog* dialog) {
            wxWindow* ok = dialog->FindWindow(wxID_OK);
            if (!dialog->IsShownOnScreen() || !ok || !ok->IsShownOnScreen())
                return false;
            m_input.MouseMove(ok->GetScreenRect().GetPosition() + wxPoint(8, 8));
            return true;
        },
        [&](wxDialog*) { return m_input.MouseClick(); },
    });
    m_input.Char('s');
    ASSERT_TRUE(PumpUntil([&] { return settings.Finished() && !ActiveModalDialog(); }, 5000));

    EXPECT_EQ(Notebook()->GetSelection(), 2);
    EXPECT_EQ(m_frame->CurCueList(), 2);
    EXPECT_EQ(m_frame->CurStep(), 0);
    EXPECT_EQ(EditorCaption(), Caption("Button 3, step 1"));

    TypeAndEnter('a');
    EXPECT_EQ(CueList(2)->GetItemCount(), 2);
    EXPECT_EQ(CueList(0)->GetItemCount(), 1);
}

// The caption names the stored step, and so does the highlighted row.
TEST_F(CurrentStepTest, AStoredStepsRowIsHighlighted) {
    ClickRow(0, 0);
    Editor()->SetLevels(Levels(20));
    TypeAndEnter('a');
    EXPECT_EQ(EditorCaption(), Caption("Button 1, step 2"));
    EXPECT_EQ(CueList(0)->SelectedSteps(), std::vector<int>{1});
    EXPECT_EQ(m_frame->CurStep(), 1);
}

// The toolkit tells of no selection when the clicked row was selected
// already, alone or among others; the click loads its step all the same.
TEST_F(CurrentStepTest, AClickOnASelectedRowLoadsItsLevelsAgain) {
    Slots(0).PutStep(1, 0, 0, Levels(20));
    ClickRow(0, 0);
    ASSERT_EQ(Editor()->GetLevels(), Levels(10));
    Editor()->SetLevels(Levels(99));
    EXPECT_EQ(EditorCaption(), Caption("new levels"));
    ClickRow(0, 0);
    EXPECT_TRUE(PumpUntil([&] { return Editor()->GetLevels() == Levels(10); }));
    EXPECT_EQ(EditorCaption(), Caption("Button 1, step 1"));

    SelectRow(0, 1);
    ASSERT_EQ(CueList(0)->SelectedSteps(), (std::vector<int>{0, 1}));
    Editor()->SetLevels(Levels(99));
    ClickRow(0, 0);
    EXPECT_TRUE(PumpUntil([&] { return Editor()->GetLevels() == Levels(10); }));
    EXPECT_EQ(EditorCaption(), Caption("Button 1, step 1"));
    EXPECT_EQ(m_frame->CurStep(), 0);
    EXPECT_TRUE(PumpUntil([&] { return CueList(0)->SelectedSteps() == std::vector<int>{0}; }))
        << "a plain click keeps only its own row";
}
