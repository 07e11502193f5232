// The Device menu and the poll timer that keeps the link to a controller.

#include "EditorFrame.h"
#include "SettingsDlg.h"

void dxEditorFrame::OnViewDmx(wxCommandEvent&) {}

void dxEditorFrame::OnMergeDmx(wxCommandEvent&) {
    m_mergeDmx = !m_mergeDmx;
}

void dxEditorFrame::OnUpdateMergeDmx(wxUpdateUIEvent& event) {
    event.Check(m_mergeDmx);
}

void dxEditorFrame::OnGrabDmx(wxCommandEvent&) {}

// The dialog works on its own copy, so Cancel needs no undoing; only OK
// writes back, and the pages follow a changed Up/Down playback option.
void dxEditorFrame::OnSettings(wxCommandEvent&) {
    auto* dialog = new dxRV860zeSettingsDlg(m_settings);
    if (dialog->ShowModal() == wxID_OK) {
        dialog->StoreSettings(m_settings);
        ApplyViewMode(m_viewMode);
    }
    dialog->Destroy();
}

void dxEditorFrame::OnImport(wxCommandEvent&) {}

void dxEditorFrame::OnExport(wxCommandEvent&) {}

void dxEditorFrame::OnPollTimer(wxTimerEvent&) {}
