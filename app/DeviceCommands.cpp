// The Device menu's settings command.

#include "EditorFrame.h"
#include "SettingsDlg.h"

// The dialog works on its own copy, so Cancel needs no undoing; only OK
// writes back. The pages follow a changed Up/Down playback option as the
// change is applied; the page and the step the user was on stay.
void dxEditorFrame::OnSettings(wxCommandEvent&) {
    auto* dialog = new dxRV860zeSettingsDlg(m_settings);
    if (dialog->ShowModal() == wxID_OK)
        EditParts("Settings", [&] { dialog->StoreSettings(m_settings); });
    dialog->Destroy();
}
