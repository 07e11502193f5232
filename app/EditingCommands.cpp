// The Edit menu's commands on single steps, whole cuelists, the preheat, the
// mask and the 16-bit table; and a chosen row's step loaded into the Editor
// pane.

#include "ChannelEditor.h"
#include "CommandIds.h"
#include "CueList.h"
#include "EditorFrame.h"
#include "FineSelectDlg.h"
#include "StoreCueDlg.h"

#include <algorithm>
#include <vector>
#include <wx/msgdlg.h>

namespace {
// What Add Step proposes for a new step.
constexpr StepTime kAddedStepFade = 2000;
constexpr StepTime kAddedStepDuration = 5000;

// "Delete Cue 3" for one step, "Delete Cues 2, 3, 5" for several.
wxString DeleteQuestion(const std::vector<int>& slots) {
    if (slots.size() == 1)
        return wxString::Format("Delete Cue %d", slots.front() + 1);
    wxString numbers;
    for (int slot : slots)
        numbers += (numbers.empty() ? "" : ", ") + wxString::Format("%d", slot + 1);
    return "Delete Cues " + numbers;
}

dxStoreCueDlg::TakenSlots TakenSlotsOf(const dxCueList& list) {
    dxStoreCueDlg::TakenSlots taken;
    for (int slot = 0; slot < kSlotCount; ++slot)
        taken.set(slot, list.GetFade(slot) != kNoTime);
    return taken;
}
} // namespace

void dxEditorFrame::LoadChosenStep(int cueList, int slot) {
    if (const DmxLevels* levels = m_show.m_cueLists[cueList].GetLevels(slot))
        LoadIntoEditor(EditorHolds::kStep, *levels);
}

// The dialog refuses numbers that name no slot; the proposed slot stays
// current when it is cancelled. The stored step becomes the current one,
// with its row highlighted, as after a click on it.
void dxEditorFrame::StoreStepWithDialog(const wxString& name, const dxViewState& before,
                                        dxCueList& list, int stepNumber, StepTime fade,
                                        StepTime duration) {
    auto* dialog = new dxStoreCueDlg(stepNumber, fade, duration, TakenSlotsOf(list));
    if (dialog->ShowModal() == wxID_OK) {
        int number = dialog->GetStepNumber();
        if (number >= 1 && number <= kSlotCount) {
            int cueList = CurCueList();
            int slot = number - 1;
            ShowEdit edit;
            edit.ChangeSlot(
                m_show, cueList, slot,
                {dialog->GetFadeTime(), dialog->GetDurationTime(), m_editor->GetLevels()});
            m_document.SubmitEdit(name, std::move(edit), before, [&] {
                m_cues.SetCurrent(cueList, slot);
                NoteEditorHolds(EditorHolds::kStep);
            });
            m_status.Show(StatusField::kMessage, wxString::Format("Step %d stored", number));
        }
    }
    dialog->Destroy();
}

void dxEditorFrame::OnRecordStep(wxCommandEvent&) {
    dxViewState before = CaptureView();
    dxCueList* list = m_cues.FollowSelectedPage(&dxCueList::SelectedStep);
    if (!list)
        return;
    int slot = std::max(CurStep(), 0);
    m_cues.SetCurrent(CurCueList(), slot);
    StoreStepWithDialog("Record Step", before, *list, slot + 1, list->GetFade(slot),
                        list->GetDuration(slot));
}

// A list whose last slot is used has no step after its last one, even with
// free slots below it.
void dxEditorFrame::OnAddStep(wxCommandEvent&) {
    dxViewState before = CaptureView();
    dxCueList* list = m_cues.FollowSelectedPage(&dxCueList::NextFreeSlot);
    if (!list)
        return;
    int slot = list->NextFreeSlot();
    if (slot == -1)
        return;
    m_cues.SetCurrent(CurCueList(), slot);
    StoreStepWithDialog("Add Step", before, *list, slot + 1, kAddedStepFade, kAddedStepDuration);
}

// Deletes every selected step after one question; without a selected row
// there is nothing to ask. The Editor pane keeps the levels of a deleted
// step, which are then new levels.
void dxEditorFrame::OnDeleteStep(wxCommandEvent&) {
    dxViewState before = CaptureView();
    dxCueList* list = m_cues.FollowSelectedPage(dxCueWorkspace::NoStep);
    if (!list)
        return;
    std::vector<int> slots = list->SelectedSteps();
    if (slots.empty())
        return;
    int cueList = CurCueList();
    m_cues.SetCurrent(cueList, slots.front());
    dxQuestion question{DeleteQuestion(slots), "Delete Cue ?", wxYES_NO};
    // A question of one short line makes a dialog too narrow for its whole
    // title; the second line says what deleting takes away.
    question.extendedMessage = slots.size() == 1
                                   ? "The step leaves the cuelist with its levels and times."
                                   : "The steps leave the cuelist with their levels and times.";
    if (m_prompter.Ask(question) != wxID_YES)
        return;
    ShowEdit edit;
    for (int slot : slots) {
        edit.ChangeSlot(m_show, cueList, slot, ShowEdit::FreeStep());
        if (m_editorHolds == EditorHolds::kStep && m_editorCueList == cueList &&
            m_editorSlot == slot)
            m_editorHolds = EditorHolds::kNewLevels;
    }
    m_document.SubmitEdit(slots.size() == 1 ? "Delete Step" : "Delete Steps", std::move(edit),
                          before);
}

// No is the default: Enter must not wipe a whole cuelist.
void dxEditorFrame::OnClearCuelist(wxCommandEvent&) {
    dxViewState before = CaptureView();
    if (!m_cues.FollowSelectedPage(dxCueWorkspace::NoStep))
        return;
    int cueList = CurCueList();
    dxQuestion question{wxString::Format("Clear Cuelist %d", cueList + 1), "Clear Cuelist ?",
                        wxYES_NO | wxNO_DEFAULT};
    if (m_prompter.Ask(question) != wxID_YES)
        return;
    ShowEdit edit;
    for (int slot = 0; slot < kSlotCount; ++slot)
        edit.ChangeSlot(m_show, cueList, slot, ShowEdit::FreeStep());
    m_document.SubmitEdit("Clear Memory", std::move(edit), before);
}

// No row stays highlighted and no step current while the pane holds a
// level set that is not a step: a highlighted row would look like what
// Record stores into.
void dxEditorFrame::LeaveSteps() {
    m_cues.DeselectSteps();
    m_cues.SetCurrent(CurCueList(), -1);
}

void dxEditorFrame::OnPreheatEdit(wxCommandEvent&) {
    LeaveSteps();
    LoadIntoEditor(EditorHolds::kPreheat, m_preheat);
}

void dxEditorFrame::OnPreheatStore(wxCommandEvent&) {
    bool taken = true;
    m_document.EditParts("Store Preheat",
                         [&] { taken = m_show.LoadPreheat(m_editor->GetLevels()); });
    if (!taken) {
        m_prompter.Tell("This is NOT a preheat!\nChange at least one channel", "Message");
        return;
    }
    NoteEditorHolds(EditorHolds::kPreheat);
    m_status.Show(StatusField::kMessage, "Preheat stored");
}

void dxEditorFrame::OnPreheatClear(wxCommandEvent&) {
    m_document.EditParts("Clear Preheat", [&] { m_show.ClearPreheat(); });
}

void dxEditorFrame::OnMaskEdit(wxCommandEvent&) {
    LeaveSteps();
    LoadIntoEditor(EditorHolds::kMask, m_mask);
}

// A refused mask is not merely ignored: LoadMask has already erased the
// stored one, and the message says why.
void dxEditorFrame::OnMaskStore(wxCommandEvent&) {
    bool taken = true;
    m_document.EditParts("Store Mask", [&] { taken = m_show.LoadMask(&m_editor->GetLevels()); });
    if (!taken) {
        m_prompter.Tell("This is NOT a mask!\nChange at least one channel > 75%", "Message");
        return;
    }
    NoteEditorHolds(EditorHolds::kMask);
    m_status.Show(StatusField::kMessage, "Mask stored");
}

void dxEditorFrame::OnMaskClear(wxCommandEvent&) {
    m_document.EditParts("Clear Mask", [&] { m_show.ClearMask(); });
}

void dxEditorFrame::OnFineChannels(wxCommandEvent&) {
    auto* dialog = new dxFineSelectDlg(m_mask16);
    if (dialog->ShowModal() == wxID_OK)
        m_document.EditParts("16 Bit", [&] { dialog->GetAssignment(m_mask16); });
    dialog->Destroy();
}
