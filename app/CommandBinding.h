// A room's commands bound on the frame that owns the menus and keys: a menu
// command (or its key) runs a plain method, a check item asks whether it is
// checked. The lambdas keep the rooms' methods free of event arguments.
#pragma once

#include <wx/event.h>

template <typename Command> void BindMenuCommand(wxEvtHandler& frame, int id, Command command) {
    frame.Bind(
        wxEVT_MENU, [command](wxCommandEvent&) { command(); }, id);
}

template <typename IsChecked> void BindCheckState(wxEvtHandler& frame, int id, IsChecked checked) {
    frame.Bind(
        wxEVT_UPDATE_UI, [checked](wxUpdateUIEvent& event) { event.Check(checked()); }, id);
}
