// Where the keyboard goes: Tab and Shift+Tab move it from pane to pane, and
// the pane that has it outlines itself. Keys go through the X server.

#include "CommandIds.h"
#include "GuiTestSupport.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

namespace {

// The pane (or the window inside it) that holds the keyboard focus now.
wxWindow* FocusedPane(const std::vector<wxWindow*>& panes) {
    // Climbs from the focused window through its parents, so focus in a control nested inside a
    // pane counts as that pane's. With no focus at all the loop never runs and the result is null.
    for (wxWindow* window = wxWindow::FindFocus(); window; window = window->GetParent())
        for (wxWindow* pane : panes)
            if (window == pane)
                return pane;
    return nullptr;
}

// The colour of the pane's left edge, half way down, as it is on the screen.
wxColour LeftEdge(wxWindow* pane) {
    // Repaints whatever is still pending now, so that the pixel read below is not from before the
    // last focus change.
    pane->Update();
    wxSize size = pane->GetClientSize();
    wxBitmap bitmap(1, 1);
    wxMemoryDC memory(bitmap);
    wxClientDC screen(pane);
    // Copies a single pixel: column 0 of the client area, at half its height. A client height of
    // 300 reads row 150.
    memory.Blit(0, 0, 1, 1, &screen, 0, size.y / 2);
    // The bitmap has to be released from the memory DC before it is converted to an image.
    memory.SelectObject(wxNullBitmap);
    wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

} // namespace

TEST_F(EditorFrameTest, TabGoesFromPaneToPaneAndShiftTabComesBack) {
    wxWindow* editor = wxWindow::FindWindowById(kIdChannelEditor, m_frame);
    wxWindow* device = wxWindow::FindWindowById(kIdDeviceDisplay, m_frame);
    wxWindow* list = CueList(0);
    // The Timeline is looked up only after its command has run, and must exist before it joins the
    // panes to be reached.
    ASSERT_TRUE(Command(kIdViewTimeline));
    wxWindow* timeline = wxWindow::FindWindowById(kIdTimeline, m_frame);
    ASSERT_NE(timeline, nullptr);
    const std::vector<wxWindow*> panes = {editor, device, list, timeline};
    ClickIntoTheEditorPane();
    ASSERT_TRUE(PumpUntil([&] { return FocusedPane(panes) == editor; }));

    wxUIActionSimulator sim;
    std::vector<wxWindow*> forward{editor};
    // Eight presses for four panes leave room for Tab stops that stay inside one pane or fall
    // outside them all; neither adds an entry to the path.
    for (int i = 0; i < 8; ++i) {
        sim.Char(WXK_TAB);
        Pump(150);
        if (wxWindow* pane = FocusedPane(panes); pane && pane != forward.back())
            forward.push_back(pane);
    }
    for (wxWindow* pane : panes)
        EXPECT_NE(std::find(forward.begin(), forward.end(), pane), forward.end())
            << pane->GetName() << " was never reached by Tab";

    wxWindow* before = FocusedPane(panes);
    sim.Char(WXK_TAB);
    Pump(150);
    // Without this check, two keys that both did nothing would pass as a trip there and back.
    ASSERT_NE(FocusedPane(panes), before) << "Tab did not move on";
    sim.Char(WXK_TAB, wxMOD_SHIFT);
    Pump(150);
    EXPECT_EQ(FocusedPane(panes), before) << "Shift+Tab did not go back";
}

TEST_F(EditorFrameTest, ThePaneWithTheKeyboardOutlinesItself) {
    wxWindow* editor = wxWindow::FindWindowById(kIdChannelEditor, m_frame);
    wxWindow* device = wxWindow::FindWindowById(kIdDeviceDisplay, m_frame);
    const wxColour outline = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    ClickIntoTheEditorPane();
    Pump(200);
    EXPECT_EQ(LeftEdge(editor), outline);
    // The other pane is read as well, since an outline drawn on every pane would satisfy the first
    // check alone.
    EXPECT_NE(LeftEdge(device), outline);

    device->SetFocus();
    Pump(200);
    EXPECT_EQ(LeftEdge(device), outline);
    EXPECT_NE(LeftEdge(editor), outline);

    ASSERT_TRUE(Command(kIdViewTimeline));
    wxWindow* timeline = wxWindow::FindWindowById(kIdTimeline, m_frame);
    ASSERT_NE(timeline, nullptr);
    Pump(200);
    // Opening the Timeline must not outline it; only the focus given to it next does.
    EXPECT_NE(LeftEdge(timeline), outline);
    timeline->SetFocus();
    Pump(200);
    EXPECT_EQ(LeftEdge(timeline), outline);
}
