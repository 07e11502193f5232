// What the File menu's flows ask of the Editor pane: to hold nothing once
// the show starts over, and the keypad keys typed so far, which the message
// field goes back to when what it said is no longer true.
#pragma once

#include <wx/string.h>

class dxEditorReset {
public:
    // Nothing in the pane, as a show that starts over leaves it.
    virtual void Empty() = 0;
    // The keypad keys typed so far, as the status bar shows them.
    virtual wxString TypedKeys() const = 0;

protected:
    ~dxEditorReset() = default;
};
