// The main window as a new user first sees it, and how it closes.

#include "AboutInfo.h"
#include "ChannelEditor.h"
#include "GuiTestSupport.h"
#include "ModalTestSupport.h"

#include <wx/statusbr.h>

namespace {

// Numbered("Button %d", 1, 12) gives "Button 1" to "Button 12"; the format must take exactly one
// int.
std::vector<wxString> Numbered(const char* format, int first, int count) {
    std::vector<wxString> captions;
    for (int i = 0; i < count; ++i)
        captions.push_back(wxString::Format(format, first + i));
    return captions;
}

// "2.91 (Dec 10 2020)": month, day and year separated by single blanks.
bool IsVersionWithDate(const wxString& version) {
    wxString date;
    // Both calls write the remainder back into date: "2.91 (Dec 10 2020)" becomes "Dec 10 2020)"
    // and then "Dec 10 2020".
    if (!version.StartsWith("2.91 (", &date) || !date.EndsWith(")", &date))
        return false;
    wxArrayString parts = wxSplit(date, ' ');
    long day = 0, year = 0;
    // The count of parts is tested first, as the indexing after it relies on it. A day padded with
    // a second blank, "Dec  5 2020", splits into four parts and fails, and "05" fails on its
    // leading zero.
    return parts.size() == 3 && parts[0].size() == 3 && wxIsupper(parts[0][0]) &&
           parts[1].ToLong(&day) && day >= 1 && day <= 31 && parts[1][0] != '0' &&
           parts[2].size() == 4 && parts[2].ToLong(&year);
}

} // namespace

TEST_F(EditorFrameTest, StartsWithTheButtonPagesPanesAndStatusFields) {
    EXPECT_EQ(m_frame->GetTitle(), "RV860ze Editor by Tarvo lighting");
    EXPECT_EQ(m_frame->GetName(), "frame");
    EXPECT_EQ(m_frame->GetSize(), wxSize(830, 600));
    EXPECT_TRUE(m_frame->GetIcon().IsOk());
    EXPECT_EQ(wxTheApp->GetVendorName(), "Tarvo lighting");

    EXPECT_EQ(PageCaptions(), Numbered("Button %d", 1, 12));
    EXPECT_EQ(Notebook()->GetSelection(), 0);
    EXPECT_EQ(m_frame->CurCueList(), 0);
    // -1 means that no step is current.
    EXPECT_EQ(m_frame->CurStep(), -1);

    wxStatusBar* status = m_frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetName(), "status_line");
    ASSERT_EQ(status->GetFieldsCount(), 4); // the last is the preview's
    EXPECT_EQ(status->GetStatusText(0), "-");
    EXPECT_EQ(status->GetStatusText(1), "No Device found");
    EXPECT_EQ(status->GetStatusText(2), "Steps 30/125");

    wxAuiManager* aui = wxAuiManager::GetManager(m_frame);
    ASSERT_NE(aui, nullptr);
    const wxAuiPaneInfo& cue = aui->GetPane("Cue");
    const wxAuiPaneInfo& device = aui->GetPane("Device DMX");
    const wxAuiPaneInfo& editor = aui->GetPane("Editor");
    EXPECT_EQ(cue.window, Notebook());
    EXPECT_FALSE(cue.HasCloseButton());
    EXPECT_EQ(device.window, wxWindow::FindWindowById(6062, m_frame));
    EXPECT_EQ(device.dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_TRUE(device.HasCloseButton());
    EXPECT_EQ(device.caption, "Device DMX");
    EXPECT_EQ(editor.window, wxWindow::FindWindowById(6063, m_frame));
    EXPECT_EQ(editor.dock_direction, wxAUI_DOCK_BOTTOM);
    EXPECT_FALSE(editor.HasCloseButton());
    EXPECT_EQ(editor.min_size, wxSize(150, 150));
    // The window comparisons above would also hold if both sides were null, so this stops the test
    // before either pointer is used.
    ASSERT_TRUE(device.window && editor.window);
    EXPECT_TRUE(device.window->IsShownOnScreen());
    EXPECT_TRUE(editor.window->IsShownOnScreen());
}

// Every list lives as long as the frame: pages or not, they belong to the
// notebook (in the page window of their cuelist), and each is bound to its
// own cuelist of the show.
TEST_F(EditorFrameTest, EveryCueListIsAChildOfTheNotebookBoundToItsCuelist) {
    for (int i = 0; i < 30; ++i) {
        dxCueList* list = CueList(i);
        ASSERT_NE(list, nullptr) << "list " << i;
        ASSERT_NE(list->GetParent(), nullptr) << "list " << i;
        EXPECT_EQ(list->GetParent()->GetParent(), Notebook()) << "list " << i;
        EXPECT_EQ(list->GetName(), "listCtrl");
        // Only the first 12 lists have a page in the starting view; the other 18 exist but must
        // stay hidden.
        if (i >= 12) {
            EXPECT_FALSE(list->IsShownOnScreen()) << "list " << i;
        }
        // Each cuelist gets a fade time of its own, 700 for list 7, so a list bound to the wrong
        // cuelist shows a wrong number.
        Slots(i).PutStep(0, 100 * i, 0, Levels(0));
    }
    // Reads back only after all 30 writes, so that a later write landing in an earlier list is
    // noticed too.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(CueList(i)->GetFade(0), 100 * i) << "list " << i;
        EXPECT_EQ(CueList(i)->GetItemCount(), 1) << "list " << i;
    }
}

TEST_F(EditorFrameTest, ExitClosesAtOnceWithoutAskingWhenNothingChanged) {
    // Kept only to be compared by address; the frame behind it may already be gone.
    wxWindow* frame = m_frame;
    ASSERT_TRUE(Command(wxID_EXIT));
    m_frame = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        // A closed frame is deleted in idle time and stays in wxTopLevelWindows until then, so
        // idle processing is driven by hand while waiting.
        wxTheApp->ProcessIdle();
        return wxTopLevelWindows.Find(frame) == nullptr;
    }));
}

TEST_F(EditorFrameTest, ExitWithAnUnsavedChangeAsksAndDontSaveCloses) {
    dynamic_cast<dxChannelEditor*>(wxWindow::FindWindowById(6063, m_frame))->SetLevels(Levels(9));
    ASSERT_TRUE(Command(6016)); // Preheat > Store: an unsaved change
    wxWindow* frame = m_frame;
    // Has to be in place before Exit is sent, because the question comes up while that command is
    // still running.
    MessageBoxAnswerer dontSave(wxID_NO);
    ASSERT_TRUE(Command(wxID_EXIT));
    // Comparing the whole list also proves that the question was asked exactly once.
    EXPECT_EQ(dontSave.messages, std::vector<wxString>{"Save changes to Untitled?"});
    m_frame = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        wxTheApp->ProcessIdle();
        return wxTopLevelWindows.Find(frame) == nullptr;
    }));
}

TEST_F(EditorFrameTest, PageChangeMakesItsListCurrentAndForgetsTheStep) {
    Slots(4).PutStep(0, 0, 0, Levels(1));
    SelectPage(4);
    SelectRow(4, 0);
    // Makes sure a step really is current first; otherwise the -1 after the page change would
    // prove nothing.
    ASSERT_EQ(m_frame->CurStep(), 0);
    SelectPage(7);
    EXPECT_EQ(m_frame->CurCueList(), 7);
    EXPECT_EQ(m_frame->CurStep(), -1);
}

TEST_F(EditorFrameTest, SelectedStepBecomesCurrentAndItsLevelsGoToTheEditor) {
    auto* editor = dynamic_cast<dxChannelEditor*>(wxWindow::FindWindowById(6063, m_frame));
    ASSERT_NE(editor, nullptr);
    DmxLevels levels = Levels(0);
    // One level that stands out, on channel 10, tells this step from the one in slot 0.
    levels[9] = 128;
    Slots(2).PutStep(0, 0, 0, Levels(5));
    // Slots 1 and 2 stay empty and the list shows no rows for them, so selecting row 1 must make
    // step 3 current: CurStep counts slots, not rows.
    Slots(2).PutStep(3, 1000, 2000, levels); // row 1, slot 3
    SelectPage(2);
    SelectRow(2, 1);
    EXPECT_EQ(m_frame->CurCueList(), 2);
    EXPECT_EQ(m_frame->CurStep(), 3);
    EXPECT_EQ(editor->GetLevels(), levels);
}

TEST_F(EditorFrameTest, AboutTellsNameAndVersionWithBuildDate) {
    std::vector<wxAboutDialogInfo> shown;
    // Keeps a copy of the info, as the reference is only good during the call.
    m_frame->Help().SetAboutPresenter(
        [&](const wxAboutDialogInfo& info) { shown.push_back(info); });
    ASSERT_TRUE(Command(wxID_ABOUT));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].GetName(), "RV860ze");
    EXPECT_TRUE(IsVersionWithDate(shown[0].GetVersion())) << shown[0].GetVersion();
    wxString copyright = shown[0].GetCopyright();
    // Asks only for an empty line somewhere in the text, not for its wording.
    EXPECT_TRUE(copyright.Contains("\n\n")) << copyright;
}
