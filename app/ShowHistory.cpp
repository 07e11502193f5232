// The window's side of the show's undo history: what it showed around a
// change, kept for the document and given back on Undo and Redo, and what
// follows the show once its history moved.

#include "ChannelEditor.h"
#include "CommandIds.h"
#include "CueList.h"
#include "EditorFrame.h"
#include "ShowImage.h"

// A settings change can bring the Up/Down pages or take them away.
void dxEditorFrame::FollowEdit(const ShowEdit& edit) {
    if (edit.ChangesSettings())
        m_cues.FollowPlaybackSetting(m_settings.upDownPlayback == 1);
}

dxViewState dxEditorFrame::CaptureView() const {
    dxViewState view;
    view.cueList = m_cues.CurCueList();
    view.curStep = m_cues.CurStep();
    if (view.cueList >= 0 && view.cueList < kCueListCount)
        view.selectedSlot = m_cues.SelectedStepOf(view.cueList);
    m_editorPane.CaptureInto(view);
    return view;
}

// Selecting the page and the row runs their own handlers, which move the
// current step and the Editor pane; the view's own values come last.
void dxEditorFrame::RestoreView(const dxViewState& view) {
    for (const auto& [list, rows] : view.rows)
        m_cues.SetRowOrderOf(list, rows);
    if (view.cueList >= 0 && view.cueList < kCueListCount) {
        m_cues.ShowPageOf(view.cueList);
        m_cues.SelectStepOf(view.cueList, view.selectedSlot);
    }
    m_cues.SetCurrent(view.cueList, view.curStep);
    m_editorPane.RestoreFrom(view);
}

void dxEditorFrame::OnUndo(wxCommandEvent&) {
    if (m_document.Undo())
        ShowKeysAfterHistoryStep();
}

void dxEditorFrame::OnRedo(wxCommandEvent&) {
    if (m_document.Redo())
        ShowKeysAfterHistoryStep();
}

// A confirmation such as "Step 2 stored" would be untrue once the store is
// undone, so the field goes back to the keys typed so far.
void dxEditorFrame::ShowKeysAfterHistoryStep() {
    m_status.Show(StatusField::kMessage, m_editor->KeysText());
}

void dxEditorFrame::AfterShowChange() {
    UpdateTitle();
    UpdateStepTotal();
}

void dxEditorFrame::UpdateStepTotal() {
    m_status.ShowStepTotal(ImageStepCount(m_show), ImageStepLimit(m_show) - 1);
}
