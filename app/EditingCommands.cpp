// The Edit menu and About, and the two handlers that keep
// track of the cuelist and step the user works on.

#include "AboutInfo.h"
#include "ChannelEditor.h"
#include "CommandIds.h"
#include "CueList.h"
#include "EditorFrame.h"

void dxEditorFrame::OnPageChanged(wxAuiNotebookEvent& event) {
    int page = event.GetSelection();
    m_curCueList = page < 0 ? -1 : CueListIndex(m_notebook.GetPage(page));
    if (m_curCueList >= 0)
        m_curStep = -1;
}

void dxEditorFrame::OnStepSelected(wxListEvent& event) {
    int list = event.GetId() - kIdFirstCueList;
    m_curCueList = list;
    if (list < 0 || list >= kCueListCount)
        return;
    m_curStep = static_cast<int>(m_cueLists[list]->GetItemData(event.GetIndex()));
    if (const DmxLevels* levels = m_cueLists[list]->GetLevels(m_curStep))
        m_editor->SetLevels(*levels);
}

void dxEditorFrame::OnRecordStep(wxCommandEvent&) {}

void dxEditorFrame::OnAddStep(wxCommandEvent&) {}

void dxEditorFrame::OnDeleteStep(wxCommandEvent&) {}

void dxEditorFrame::OnClearCuelist(wxCommandEvent&) {}

void dxEditorFrame::OnPreheatEdit(wxCommandEvent&) {}

void dxEditorFrame::OnPreheatStore(wxCommandEvent&) {}

void dxEditorFrame::OnPreheatClear(wxCommandEvent&) {}

void dxEditorFrame::OnMaskEdit(wxCommandEvent&) {}

void dxEditorFrame::OnMaskStore(wxCommandEvent&) {}

void dxEditorFrame::OnMaskClear(wxCommandEvent&) {}

void dxEditorFrame::OnFineChannels(wxCommandEvent&) {}

void dxEditorFrame::OnAbout(wxCommandEvent&) {
    m_showAbout(EditorAboutInfo());
}
