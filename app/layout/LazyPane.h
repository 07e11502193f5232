// A pane of the window's manager that starts hidden and is made when it is
// first shown, so that the window's start does not pay for it. A layout
// kept from an earlier run that shows the pane has it made before the
// layout is loaded, since the manager places only the panes it has.
#pragma once

#include <functional>
#include <wx/aui/aui.h>

class dxLazyPane {
public:
    // Makes the pane's window, a child of the managed window.
    using Maker = std::function<wxWindow*(wxWindow& parent)>;

    // info names the pane and places it as a first showing does.
    dxLazyPane(wxAuiManager& manager, wxAuiPaneInfo info, Maker make);
    dxLazyPane(const dxLazyPane&) = delete;
    dxLazyPane& operator=(const dxLazyPane&) = delete;

    // Null until the pane was first shown.
    wxWindow* Window() const { return m_window; }
    // The managed window, the parent of the pane and of its dialogs.
    wxWindow* Parent() const { return m_manager.GetManagedWindow(); }
    bool IsShown() const;
    // Makes the pane first when it is to be shown.
    void Show(bool show);
    // Before the manager loads layout: makes the pane (hidden, for the
    // layout to show it) when layout shows it.
    void MakeIfShownIn(const wxString& layout);

private:
    void Make();

    wxAuiManager& m_manager;
    wxAuiPaneInfo m_info;
    Maker m_make;
    wxWindow* m_window = nullptr;
};

// Whether a layout the manager saved shows the pane of that name.
bool LayoutShowsPane(wxAuiManager& manager, const wxString& layout, const wxString& name);
