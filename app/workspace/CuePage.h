// The window a notebook page shows for one cuelist. Its list window costs
// far more to make than the page itself, and only the selected page shows,
// so the page stands on its own until its list is made and then holds the
// list, filling the page with it. The page stays the notebook's page all the
// while: making the list changes neither the tabs nor the keyboard focus's
// place in the window. As a panel, the page hands the focus it is given to
// its list, and Tab goes on from the list to the next pane.
#pragma once

#include <wx/panel.h>

class dxCuePage : public wxPanel {
public:
    dxCuePage(wxWindow* parent, wxWindowID id, const wxSize& size);

    // The page's list from now on; it takes the keyboard focus if the page
    // had it.
    void Hold(wxWindow& list);

private:
    void OnSize(wxSizeEvent& event);

    wxWindow* m_list = nullptr;
};
