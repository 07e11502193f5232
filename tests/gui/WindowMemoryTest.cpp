// What the main window keeps between runs: its place, size and pane layout,
// the recent files, and show files dropped on it.

#include "ChannelDisplay.h"
#include "CommandIds.h"
#include "GuiTestSupport.h"

#include <wx/config.h>
#include <wx/display.h>
#include <wx/dnd.h>
#include <wx/menu.h>

namespace {

class WindowMemoryTest : public EditorFrameTest {
protected:
    // Closes the window as the user does and starts the next run.
    void Restart() {
        m_frame->Close(false);
        for (int round = 0; round < 100 && !wxTopLevelWindows.empty(); ++round)
            wxTheApp->ProcessIdle();
        m_frame = nullptr;
        EditorFrameTest::SetUp();
    }

    std::vector<wxString> RecentFileLabels() const {
        std::vector<wxString> labels;
        wxMenu* file = m_frame->GetMenuBar()->GetMenu(0);
        wxMenuItem* recent = file->FindItemByPosition(2);
        EXPECT_EQ(recent->GetItemLabelText(), "Open Recent");
        for (wxMenuItem* item : recent->GetSubMenu()->GetMenuItems())
            labels.push_back(item->GetItemLabelText());
        return labels;
    }
};

} // namespace

TEST_F(WindowMemoryTest, FirstStartIsWholeAndCentredOnTheScreen) {
    wxRect area = wxDisplay(0u).GetClientArea();
    wxRect frame = m_frame->GetScreenRect();
    EXPECT_EQ(frame.GetSize(), wxSize(830, 600));
    EXPECT_TRUE(area.Contains(frame)) << frame.x << "," << frame.y;
    wxPoint offCentre =
        area.GetPosition() + area.GetSize() / 2 - frame.GetPosition() - frame.GetSize() / 2;
    EXPECT_LE(std::abs(offCentre.x), 1) << frame.x;
    EXPECT_LE(std::abs(offCentre.y), 1) << frame.y;
}

// A laptop-sized window keeps a few rows of steps and both channel panes
// with their captions.
TEST_F(WindowMemoryTest, SmallWindowKeepsStepRowsAndBothChannelPanes) {
    m_frame->SetSize(640, 420);
    Pump(200);
    wxWindow* editor = wxWindow::FindWindowById(6063, m_frame);
    wxWindow* device = wxWindow::FindWindowById(6062, m_frame);
    EXPECT_GE(Notebook()->GetSize().y, 160);
    EXPECT_GE(editor->GetSize().y, 150);
    EXPECT_GE(device->GetSize().x, 150);
    EXPECT_TRUE(editor->IsShownOnScreen());
    EXPECT_TRUE(device->IsShownOnScreen());
    // The captions sit between the notebook and the panes.
    EXPECT_GE(editor->GetScreenRect().y - Notebook()->GetScreenRect().GetBottom(), 15);
    EXPECT_GE(device->GetScreenRect().y - Notebook()->GetScreenRect().y, 15);
}

TEST_F(WindowMemoryTest, NextRunComesBackWithTheSizePlaceAndPanesLeft) {
    m_frame->SetSize(wxRect(40, 30, 700, 520));
    wxAuiManager::GetManager(m_frame)->GetPane("Device DMX").Hide();
    wxAuiManager::GetManager(m_frame)->Update();
    ASSERT_TRUE(
        PumpUntil([this] { return m_frame->GetScreenRect().GetPosition() == wxPoint(40, 30); }));
    Restart();
    EXPECT_EQ(m_frame->GetScreenRect(), wxRect(40, 30, 700, 520));
    EXPECT_FALSE(wxAuiManager::GetManager(m_frame)->GetPane("Device DMX").IsShown());
    EXPECT_TRUE(wxWindow::FindWindowById(6063, m_frame)->IsShownOnScreen());
}

// A session may end without the window closing (a kill, a crash, the power):
// what it showed is kept as it changes, not only at Exit.
TEST_F(WindowMemoryTest, LayoutIsKeptAsSoonAsAPaneIsShownOrHidden) {
    auto keptLayout = [] { return wxConfigBase::Get()->Read("/Layout/Panes", ""); };
    ASSERT_TRUE(Command(kIdViewTimeline));
    ASSERT_TRUE(PumpUntil([&] { return keptLayout().Contains("name=Timeline"); }));
    wxAuiManager* manager = wxAuiManager::GetManager(m_frame);
    EXPECT_EQ(keptLayout(), manager->SavePerspective());

    manager->GetPane("Device DMX").Hide();
    manager->Update();
    EXPECT_TRUE(PumpUntil([&] { return keptLayout() == manager->SavePerspective(); }));
}

// Timeline under the Editor pane and Preview under Device DMX need more than
// the first window's height: the window grows rather than squeezing a pane
// below its least size, and may not be made smaller than that while they
// are shown.
TEST_F(WindowMemoryTest, PanesShownTogetherKeepTheirLeastSizes) {
    ASSERT_TRUE(Command(kIdViewTimeline));
    ASSERT_TRUE(Command(kIdViewPreview));
    wxAuiManager* manager = wxAuiManager::GetManager(m_frame);
    ASSERT_TRUE(manager->GetPane("Preview").IsShown());
    auto whole = [&] {
        for (const char* name : {"Device DMX", "Editor", "Timeline", "Preview"}) {
            const wxAuiPaneInfo& pane = manager->GetPane(name);
            wxSize size = pane.window->GetSize();
            if (!pane.IsShown() || size.x < pane.min_size.x || size.y < pane.min_size.y)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(PumpUntil(whole));
    wxSize grown = m_frame->GetClientSize();
    EXPECT_GT(grown.y, 600 - 50);

    m_frame->SetClientSize(wxSize(500, 400));
    Pump(100);
    EXPECT_TRUE(whole());
}

// The panes that start hidden are made when first shown; a layout that
// showed them makes them again at the next start, one that closed them not.
TEST_F(WindowMemoryTest, PanesMadeWhenFirstShownComeBackWithTheLayout) {
    EXPECT_EQ(wxWindow::FindWindowById(kIdTimeline, m_frame), nullptr);
    EXPECT_EQ(wxWindow::FindWindowById(kIdPreviewDisplay, m_frame), nullptr);
    ASSERT_TRUE(Command(kIdViewTimeline));
    ASSERT_TRUE(Command(kIdViewPreview));
    Restart();
    for (const char* name : {"Timeline", "Preview"}) {
        wxAuiPaneInfo& pane = wxAuiManager::GetManager(m_frame)->GetPane(name);
        ASSERT_TRUE(pane.IsOk()) << name;
        EXPECT_TRUE(pane.IsShown()) << name;
        EXPECT_TRUE(PumpUntil([&] { return pane.window->IsShownOnScreen(); })) << name;
    }
    // Beside the Timeline the Preview keeps a row of channels.
    wxWindow* preview = wxWindow::FindWindowById(kIdPreviewDisplay, m_frame);
    EXPECT_GE(preview->GetClientSize().y,
              dxChannelDisplay::kTopBand + dxChannelDisplay::kCellHeight);

    // Moved to the top and closed, it is not made at the next start, and
    // comes back where it was.
    wxAuiManager::GetManager(m_frame)->GetPane("Timeline").Top();
    ASSERT_TRUE(Command(kIdViewTimeline));
    Restart();
    EXPECT_EQ(wxWindow::FindWindowById(kIdTimeline, m_frame), nullptr);
    ASSERT_NE(wxWindow::FindWindowById(kIdPreviewDisplay, m_frame), nullptr);
    EXPECT_TRUE(wxAuiManager::GetManager(m_frame)->GetPane("Preview").IsShown());
    ASSERT_TRUE(Command(kIdViewTimeline));
    wxAuiPaneInfo& timeline = wxAuiManager::GetManager(m_frame)->GetPane("Timeline");
    EXPECT_TRUE(timeline.IsShown());
    EXPECT_EQ(timeline.dock_direction, wxAUI_DOCK_TOP);
}

// A layout keeps the captions it was saved with, as a run in another
// language wrote them; the next run's panes keep their own words.
TEST_F(WindowMemoryTest, LayoutSavedUnderOtherCaptionsBringsBackPlacesNotWords) {
    ASSERT_TRUE(Command(kIdViewTimeline));
    wxAuiManager* panes = wxAuiManager::GetManager(m_frame);
    panes->GetPane("Device DMX").Caption(wxString::FromUTF8("Ger\xC3\xA4te-DMX")).Hide();
    panes->GetPane("Timeline").Caption("Zeitleiste");
    panes->Update();
    Restart();
    panes = wxAuiManager::GetManager(m_frame);
    EXPECT_EQ(panes->GetPane("Device DMX").caption, "Device DMX");
    EXPECT_FALSE(panes->GetPane("Device DMX").IsShown());
    EXPECT_EQ(panes->GetPane("Timeline").caption, "Timeline");
    EXPECT_TRUE(panes->GetPane("Timeline").IsShown());
}

TEST_F(WindowMemoryTest, RecentFilesAreListedNewestFirstKeptAndOpen) {
    WriteToolShow("{}", TempPath("first.rvz"));
    m_frame->Files().LoadFile(TempFile("first.rvz"));
    m_frame->Files().SaveFile(TempFile("second.rvz"));
    // Files of one folder are listed by name.
    EXPECT_EQ(RecentFileLabels(), (std::vector<wxString>{"1 second.rvz", "2 first.rvz"}));

    Restart();
    ASSERT_EQ(RecentFileLabels().size(), 2u);
    ASSERT_TRUE(Command(wxID_FILE2));
    EXPECT_EQ(m_frame->FileName(), TempFile("first.rvz"));
    EXPECT_EQ(m_frame->GetTitle(), "RV860ze Editor by Tarvo lighting - first");
}

// The drop goes where the toolkit delivers a drop of files on the window.
TEST_F(WindowMemoryTest, DroppedShowFileOpensAndOtherFilesAreRefused) {
    WriteToolShow(R"({"settings": {"mergeMode": 1}})", TempPath("dropped.rvz"));
    auto* target = dynamic_cast<wxFileDropTarget*>(m_frame->GetDropTarget());
    ASSERT_NE(target, nullptr);
    wxArrayString notes;
    notes.Add(TempFile("notes.txt"));
    EXPECT_FALSE(target->OnDropFiles(10, 10, notes));
    EXPECT_EQ(m_frame->FileName(), "");

    wxArrayString files;
    files.Add(TempFile("notes.txt"));
    files.Add(TempFile("dropped.rvz"));
    EXPECT_TRUE(target->OnDropFiles(10, 10, files));
    EXPECT_EQ(m_frame->GetTitle(), "RV860ze Editor by Tarvo lighting - dropped");
    EXPECT_EQ(m_frame->GetShow().m_settings.mergeMode, 1);
}
