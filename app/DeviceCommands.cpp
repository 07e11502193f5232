// The Device menu's settings command.

#include "EditorFrame.h"
#include "SettingsDlg.h"

// The dialog works on its own copy, so Cancel needs no undoing; only OK
// writes back, and the pages follow a changed Up/Down playback option.
void dxEditorFrame::OnSettings(wxCommandEvent&) {
    auto* dialog = new dxRV860zeSettingsDlg(m_settings);
    if (dialog->ShowModal() == wxID_OK) {
        EditParts("Settings", [&] { dialog->StoreSettings(m_settings); });
        ApplyViewMode(m_viewMode);
    }
    dialog->Destroy();
}
