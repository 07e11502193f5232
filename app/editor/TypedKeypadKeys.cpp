#include "TypedKeypadKeys.h"

#include "CommandIds.h"
#include "KeyModifiers.h"

#include <wx/menu.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>

namespace {
// The main keyboard's characters for the keypad's keys, beside the letters
// and signs of the accelerator table.
const struct {
    wxChar typed;
    int id;
} kTypedKeys[] = {
    {'0', kIdKeypad0 + 0}, {'1', kIdKeypad0 + 1}, {'2', kIdKeypad0 + 2}, {'3', kIdKeypad0 + 3},
    {'4', kIdKeypad0 + 4}, {'5', kIdKeypad0 + 5}, {'6', kIdKeypad0 + 6}, {'7', kIdKeypad0 + 7},
    {'8', kIdKeypad0 + 8}, {'9', kIdKeypad0 + 9}, {'+', kIdKeypadPlus},  {'-', kIdKeypadMinus},
    {'t', kIdKeypadThru},  {'/', kIdKeypadThru},  {'\'', kIdKeypadAt},   {'@', kIdKeypadAt},
    {'*', kIdKeypadAt},    {'f', kIdKeypadFull},  {'.', kIdKeypadFull},  {'F', kIdKeypadFixture},
};

// A text field keeps what is typed into it; the menu bar sees keys only
// while a menu is open, and they are the menu's.
bool KeepsItsKeys(wxWindow* window) {
    return dynamic_cast<wxTextEntry*>(window) != nullptr || dynamic_cast<wxMenuBar*>(window);
}

} // namespace

int KeypadCommandForChar(wxChar typed) {
    for (const auto& key : kTypedKeys)
        if (key.typed == typed)
            return key.id;
    return wxID_NONE;
}

dxTypedKeypadKeys::dxTypedKeypadKeys(wxWindow& frame) : m_frame(frame) {
    wxEvtHandler::AddFilter(this);
}

bool dxTypedKeypadKeys::IsFramesKeyWithSuper(wxEvent& event) const {
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    return window && wxGetTopLevelParent(window) == &m_frame &&
           HasSuper(static_cast<wxKeyEvent&>(event));
}

dxTypedKeypadKeys::~dxTypedKeypadKeys() {
    wxEvtHandler::RemoveFilter(this);
}

// Character events do not travel up to the frame, so they are looked at on
// their way to whichever of its windows has the focus.
// A key held with Super is no command of the frame: it is stopped before
// the accelerator table, which would take it for the plain key.
int dxTypedKeypadKeys::FilterEvent(wxEvent& event) {
    if (event.GetEventType() == wxEVT_CHAR_HOOK)
        return IsFramesKeyWithSuper(event) ? Event_Processed : Event_Skip;
    if (event.GetEventType() != wxEVT_CHAR)
        return Event_Skip;
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window || wxGetTopLevelParent(window) != &m_frame || KeepsItsKeys(window))
        return Event_Skip;
    const auto& key = static_cast<wxKeyEvent&>(event);
    if (IsShortcut(key))
        return Event_Skip;
    int id = KeypadCommandForChar(key.GetUnicodeKey());
    if (id == wxID_NONE)
        return Event_Skip;
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(&m_frame);
    m_frame.ProcessWindowEvent(command);
    return Event_Processed;
}
