#include "TypedKeypadKeys.h"

#include "CommandIds.h"
#include "EditorFrame.h"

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
    {'*', kIdKeypadAt},    {'f', kIdKeypadFull},  {'.', kIdKeypadFull},
};

bool IsTextField(wxWindow* window) {
    return dynamic_cast<wxTextEntry*>(window) != nullptr;
}
} // namespace

int KeypadCommandForChar(wxChar typed) {
    for (const auto& key : kTypedKeys)
        if (key.typed == typed)
            return key.id;
    return wxID_NONE;
}

dxTypedKeypadKeys::dxTypedKeypadKeys(dxEditorFrame& frame) : m_frame(frame) {
    wxEvtHandler::AddFilter(this);
}

dxTypedKeypadKeys::~dxTypedKeypadKeys() {
    wxEvtHandler::RemoveFilter(this);
}

// Character events do not travel up to the frame, so they are looked at on
// their way to whichever of its windows has the focus.
int dxTypedKeypadKeys::FilterEvent(wxEvent& event) {
    if (event.GetEventType() != wxEVT_CHAR)
        return Event_Skip;
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window || wxGetTopLevelParent(window) != &m_frame || IsTextField(window))
        return Event_Skip;
    int id = KeypadCommandForChar(static_cast<wxKeyEvent&>(event).GetUnicodeKey());
    if (id == wxID_NONE)
        return Event_Skip;
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(&m_frame);
    m_frame.ProcessWindowEvent(command);
    return Event_Processed;
}
