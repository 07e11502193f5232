// The show's undo history and modified state: every change to the show goes
// through the toolkit's command processor as a delta, which also names the
// Edit menu's Undo and Redo and knows whether the show was saved since.

#include "ChannelEditor.h"
#include "CommandIds.h"
#include "CueList.h"
#include "EditorFrame.h"
#include "ShowImage.h"

#include <wx/menu.h>

void dxEditorFrame::SubmitEdit(const wxString& name, ShowEdit edit, dxViewState before,
                               const std::function<void()>& settle) {
    if (edit.Empty())
        return;
    // Rows a change already made kept in before stay as they were then.
    for (int list : edit.CueLists())
        before.rows.emplace(list, m_cues.RowSlotsOf(list));
    auto* command = new dxShowCommand(*this, name, std::move(edit), std::move(before));
    m_history.Submit(command);
    if (settle)
        settle();
    dxViewState after = CaptureView();
    for (int list : command->Edit().CueLists())
        after.rows[list] = m_cues.RowSlotsOf(list);
    command->SetAfter(std::move(after));
    AfterShowChange();
}

void dxEditorFrame::EditParts(const wxString& name, const std::function<void()>& op) {
    dxViewState before = CaptureView();
    ShowParts parts = ShowParts::Of(m_show);
    op();
    ShowEdit edit;
    edit.ChangeParts(parts, ShowParts::Of(m_show));
    SubmitEdit(name, std::move(edit), std::move(before));
}

// A settings change can bring the Up/Down pages or take them away.
void dxEditorFrame::ApplyShowEdit(const ShowEdit& edit, bool forward) {
    if (forward)
        edit.Apply(m_show);
    else
        edit.Revert(m_show);
    if (edit.ChangesSettings())
        m_cues.FollowPlaybackSetting(m_settings.upDownPlayback == 1);
}

dxViewState dxEditorFrame::CaptureView() const {
    dxViewState view;
    view.cueList = m_cues.CurCueList();
    view.curStep = m_cues.CurStep();
    if (view.cueList >= 0 && view.cueList < kCueListCount)
        view.selectedSlot = m_cues.SelectedStepOf(view.cueList);
    view.editorLevels = m_editor->GetLevels();
    view.editorHolds = static_cast<int>(m_editorHolds);
    view.editorCueList = m_editorCueList;
    view.editorSlot = m_editorSlot;
    view.editorLoaded = m_editorLoaded;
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
    m_editor->SetLevels(view.editorLevels);
    m_editorHolds = static_cast<EditorHolds>(view.editorHolds);
    m_editorCueList = view.editorCueList;
    m_editorSlot = view.editorSlot;
    m_editorLoaded = view.editorLoaded;
}

void dxEditorFrame::OnUndo(wxCommandEvent&) {
    if (m_history.CanUndo() && m_history.Undo())
        ShowKeysAfterHistoryStep();
    AfterShowChange();
}

void dxEditorFrame::OnRedo(wxCommandEvent&) {
    if (m_history.CanRedo() && m_history.Redo())
        ShowKeysAfterHistoryStep();
    AfterShowChange();
}

// A confirmation such as "Step 2 stored" would be untrue once the store is
// undone, so the field goes back to the keys typed so far.
void dxEditorFrame::ShowKeysAfterHistoryStep() {
    m_status.Show(StatusField::kMessage, m_editor->KeysText());
}

void dxEditorFrame::AfterShowChange() {
    m_history.SetMenuStrings();
    UpdateTitle();
    UpdateStepTotal();
}

// New, Open and Import... start over: a new show has nothing to undo.
void dxEditorFrame::ForgetHistory() {
    m_history.ClearCommands();
    m_history.MarkAsSaved();
    AfterShowChange();
}

void dxEditorFrame::UpdateStepTotal() {
    m_status.ShowStepTotal(ImageStepCount(m_show), ImageStepLimit(m_show) - 1);
}
