// The keypad language reached by the character a key types, whatever the
// keyboard layout and whichever modifier it takes to type it: the
// accelerator table matches key codes, so on a layout where "@" needs Shift
// or AltGr, or without a numeric keypad, "at", "and" and "except" would be
// out of reach.
#pragma once

#include <wx/eventfilter.h>

class wxWindow;

// The command identifier a typed character stands for in the keypad
// language; wxID_NONE for any other character.
int KeypadCommandForChar(wxChar typed);

// While it lives, the characters typed into the frame's own windows (not
// into a text field, and not into a dialog) are taken as keypad commands.
// Keys that an accelerator has taken type no character, so nothing runs twice.
// A key held with Ctrl, Alt or Super is no keypad key: it is the menus' and
// the toolkit's, or a shortcut's.
class dxTypedKeypadKeys : public wxEventFilter {
public:
    explicit dxTypedKeypadKeys(wxWindow& frame);
    ~dxTypedKeypadKeys() override;
    dxTypedKeypadKeys(const dxTypedKeypadKeys&) = delete;
    dxTypedKeypadKeys& operator=(const dxTypedKeypadKeys&) = delete;

    int FilterEvent(wxEvent& event) override;

private:
    bool IsFramesKeyWithSuper(wxEvent& event) const;

    wxWindow& m_frame;
};
