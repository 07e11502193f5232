// The channel pane the user edits: its levels are what a recorded step
// stores, and it keeps the keypad command being typed.
#pragma once

#include "ChannelDisplay.h"

#include <wx/string.h>

class dxChannelEditor : public dxChannelDisplay {
public:
    dxChannelEditor(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);

    void ClearKeys() {}
    // What the status bar shows of the keypad command; "-" while it is empty.
    wxString KeysText() const { return "-"; }
};
