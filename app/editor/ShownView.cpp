#include "ShownView.h"

#include "CueWorkspace.h"
#include "DeviceSettings.h"
#include "EditorPane.h"

dxViewState dxShownView::CaptureView() const {
    dxViewState view;
    view.cueList = m_cues.CurCueList();
    view.curStep = m_cues.CurStep();
    if (view.cueList >= 0 && view.cueList < kCueListCount)
        view.selectedSlot = m_cues.SelectedStepOf(view.cueList);
    m_editor.CaptureInto(view);
    return view;
}

std::vector<int> dxShownView::RowSlotsOf(int cueList) const {
    return m_cues.RowSlotsOf(cueList);
}

// Selecting the page and the row runs their own handlers, which move the
// current step and the Editor pane; the view's own values come last.
void dxShownView::RestoreView(const dxViewState& view) {
    for (const auto& [list, rows] : view.rows)
        m_cues.SetRowOrderOf(list, rows);
    if (view.cueList >= 0 && view.cueList < kCueListCount) {
        m_cues.ShowPageOf(view.cueList);
        m_cues.SelectStepOf(view.cueList, view.selectedSlot);
    }
    m_cues.SetCurrent(view.cueList, view.curStep);
    m_editor.RestoreFrom(view);
}

// A settings change can bring the Up/Down pages or take them away.
void dxShownView::FollowEdit(const ShowEdit& edit) {
    if (edit.ChangesSettings())
        m_cues.FollowPlaybackSetting(m_settings.upDownPlayback == 1);
}
