// The editor pane's keypad keys and the Clear Editor command.

#include "ChannelEditor.h"
#include "CommandIds.h"
#include "EditorFrame.h"

void dxEditorFrame::OnClearEditor(wxCommandEvent&) {
    m_editor->ClearLevels();
}

// Full both ends the command and carries it out; every key leaves the
// command as it now reads in the status bar.
void dxEditorFrame::OnKeypad(wxCommandEvent& event) {
    int id = event.GetId();
    if (id >= kIdKeypad0 && id < kIdKeypadPlus) {
        m_editor->PushKey(static_cast<std::int8_t>(id - kIdKeypad0));
    } else if (id == kIdKeypadPlus) {
        m_editor->PushKey(kKeyPlus);
    } else if (id == kIdKeypadMinus) {
        m_editor->PushKey(kKeyMinus);
    } else if (id == kIdKeypadThru) {
        m_editor->PushKey(kKeyThru);
    } else if (id == kIdKeypadAt) {
        m_editor->PushKey(kKeyAt);
    } else if (id == kIdKeypadFull) {
        m_editor->PushKey(kKeyFull);
        m_editor->ExecuteKeys();
        m_editor->ClearKeys();
    } else if (id == kIdKeypadBackspace) {
        m_editor->PopKey();
    } else if (id == kIdKeypadEnter) {
        m_editor->ExecuteKeys();
        m_editor->ClearKeys();
    }
    m_status.Show(StatusField::kMessage, m_editor->KeysText());
}
