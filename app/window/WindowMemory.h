// What the main window keeps between runs in the user's configuration: its
// size, place and maximised state (the toolkit's persistence of top-level
// windows) and the panes' layout, which is written as soon as it changes, so
// that a session that ends without closing the window keeps it too.
#pragma once

#include <functional>
#include <wx/aui/framemanager.h>
#include <wx/gdicmn.h>
#include <wx/toplevel.h>

class dxWindowMemory {
public:
    // window and manager must outlive the memory.
    dxWindowMemory(wxTopLevelWindow& window, wxAuiManager& manager);
    dxWindowMemory(const dxWindowMemory&) = delete;
    dxWindowMemory& operator=(const dxWindowMemory&) = delete;

    // Panes made only when first shown must exist before a layout that
    // shows them is loaded; this gets the layout first.
    using LayoutPreparer = std::function<void(const wxString& layout)>;

    // The place and layout of the last run, or the first start's place.
    // After the window's size and its least size are set.
    void Restore(const LayoutPreparer& prepare);
    void RememberPaneLayout();
    // From the window's Layout, which the pane manager calls with each change
    // of the layout: the window grows when the panes shown need more room.
    void BeforeLayout();

private:
    void KeepFirstPlace(wxMoveEvent& event);
    void FollowLayout(wxIdleEvent& event);
    void KeepPanesWhole();

    wxTopLevelWindow& m_window;
    wxAuiManager& m_manager;
    // Where the first start puts the window, against a manager that places it elsewhere.
    wxRect m_firstPlace;
    // The least client size the window was given, without the panes shown;
    // none until the place is restored.
    wxSize m_leastClientSize = wxDefaultSize;
    wxString m_writtenLayout;
    bool m_fitting = false; // the window grows, and the manager lays it out again
};
