// The Device menu and the poll timer that keeps the link to a controller.

#include "EditorFrame.h"

void dxEditorFrame::OnViewDmx(wxCommandEvent&) {}

void dxEditorFrame::OnMergeDmx(wxCommandEvent&) {
    m_mergeDmx = !m_mergeDmx;
}

void dxEditorFrame::OnUpdateMergeDmx(wxUpdateUIEvent& event) {
    event.Check(m_mergeDmx);
}

void dxEditorFrame::OnGrabDmx(wxCommandEvent&) {}

void dxEditorFrame::OnSettings(wxCommandEvent&) {}

void dxEditorFrame::OnImport(wxCommandEvent&) {}

void dxEditorFrame::OnExport(wxCommandEvent&) {}

void dxEditorFrame::OnPollTimer(wxTimerEvent&) {}
