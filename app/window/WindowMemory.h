// What the main window keeps between runs in the user's configuration: its
// size, place and maximised state (the toolkit's persistence of top-level
// windows) and the panes' layout.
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
    void Restore(const LayoutPreparer& prepare);
    void RememberPaneLayout();

private:
    void KeepFirstPlace(wxMoveEvent& event);

    wxTopLevelWindow& m_window;
    wxAuiManager& m_manager;
    // Where the first start puts the window, against a manager that places it elsewhere.
    wxRect m_firstPlace;
};
