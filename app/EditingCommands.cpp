// The Edit menu and About, and the two handlers that keep
// track of the cuelist and step the user works on.

#include "AboutInfo.h"
#include "ChannelEditor.h"
#include "CommandIds.h"
#include "CueList.h"
#include "EditorFrame.h"
#include "FineSelectDlg.h"
#include "StoreCueDlg.h"

#include <wx/msgdlg.h>

namespace {
// What Add Step proposes for a new step.
constexpr StepTime kAddedStepFade = 2000;
constexpr StepTime kAddedStepDuration = 5000;

int NoStep(const dxCueList&) {
    return -1;
}
} // namespace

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

// A command works on the list of the selected page. When that is another
// list than the current one, the current step starts over at stepOnChange of
// the new list, since the old step number meant nothing there.
dxCueList* dxEditorFrame::FollowSelectedPage(const StepOnChange& stepOnChange) {
    int selected = SelectedCueList();
    if (selected != m_curCueList) {
        m_curCueList = selected;
        m_curStep = selected < 0 ? -1 : stepOnChange(*m_cueLists[selected]);
    }
    if (m_curCueList < 0 || m_curCueList >= kCueListCount)
        return nullptr;
    return m_cueLists[m_curCueList];
}

// The dialog may return any number up to 120; only the slots that exist
// take a step, and m_curStep keeps the proposed slot otherwise.
void dxEditorFrame::StoreStepWithDialog(const wxString& name, const dxViewState& before,
                                        int stepNumber, StepTime fade, StepTime duration) {
    auto* dialog = new dxStoreCueDlg(stepNumber, fade, duration);
    if (dialog->ShowModal() == wxID_OK) {
        int number = dialog->GetStepNumber();
        if (number >= 1 && number <= kSlotCount) {
            m_curStep = number - 1;
            ShowEdit edit;
            edit.ChangeSlot(
                m_show, m_curCueList, m_curStep,
                {dialog->GetFadeTime(), dialog->GetDurationTime(), m_editor->GetLevels()});
            SubmitEdit(name, std::move(edit), before);
        }
    }
    dialog->Destroy();
}

void dxEditorFrame::OnRecordStep(wxCommandEvent&) {
    dxViewState before = CaptureView();
    dxCueList* list = FollowSelectedPage(&dxCueList::SelectedStep);
    if (!list)
        return;
    if (m_curStep == -1)
        m_curStep = 0;
    StoreStepWithDialog("Record Step", before, m_curStep + 1, list->GetFade(m_curStep),
                        list->GetDuration(m_curStep));
}

// A list whose last slot is used has no step after its last one, even with
// free slots below it.
void dxEditorFrame::OnAddStep(wxCommandEvent&) {
    dxViewState before = CaptureView();
    dxCueList* list = FollowSelectedPage(&dxCueList::NextFreeSlot);
    if (!list)
        return;
    int slot = list->NextFreeSlot();
    if (slot == -1)
        return;
    m_curStep = slot;
    StoreStepWithDialog("Add Step", before, slot + 1, kAddedStepFade, kAddedStepDuration);
}

// Without a selected row the question names step 0 and Yes deletes nothing.
void dxEditorFrame::OnDeleteStep(wxCommandEvent&) {
    dxViewState before = CaptureView();
    dxCueList* list = FollowSelectedPage(NoStep);
    if (!list)
        return;
    m_curStep = list->SelectedStep();
    wxMessageDialog question(this, wxString::Format("Delete Cue %d", m_curStep + 1), "Delete Cue ?",
                             wxYES_NO);
    if (question.ShowModal() != wxID_YES)
        return;
    ShowEdit edit;
    edit.ChangeSlot(m_show, m_curCueList, m_curStep, ShowEdit::FreeStep());
    SubmitEdit("Delete Step", std::move(edit), before);
}

// No is the default: Enter must not wipe a whole cuelist.
void dxEditorFrame::OnClearCuelist(wxCommandEvent&) {
    dxViewState before = CaptureView();
    dxCueList* list = FollowSelectedPage(NoStep);
    if (!list)
        return;
    wxMessageDialog question(this, wxString::Format("Clear Cuelist %d", m_curCueList + 1),
                             "Clear Cuelist ?", wxYES_NO | wxNO_DEFAULT);
    if (question.ShowModal() != wxID_YES)
        return;
    ShowEdit edit;
    for (int slot = 0; slot < kSlotCount; ++slot)
        edit.ChangeSlot(m_show, m_curCueList, slot, ShowEdit::FreeStep());
    SubmitEdit("Clear Memory", std::move(edit), before);
}

void dxEditorFrame::OnPreheatEdit(wxCommandEvent&) {
    m_editor->SetLevels(m_preheat);
}

void dxEditorFrame::OnPreheatStore(wxCommandEvent&) {
    bool taken = true;
    EditParts("Store Preheat", [&] { taken = m_show.LoadPreheat(m_editor->GetLevels()); });
    if (!taken)
        wxMessageBox("This is NOT a preheat!\nChange at least one channel", "Message",
                     wxOK | wxCENTRE);
}

void dxEditorFrame::OnPreheatClear(wxCommandEvent&) {
    EditParts("Clear Preheat", [&] { m_show.ClearPreheat(); });
}

void dxEditorFrame::OnMaskEdit(wxCommandEvent&) {
    m_editor->SetLevels(m_mask);
}

// A refused mask is not merely ignored: LoadMask has already erased the
// stored one, and the message says why.
void dxEditorFrame::OnMaskStore(wxCommandEvent&) {
    bool taken = true;
    EditParts("Store Mask", [&] { taken = m_show.LoadMask(&m_editor->GetLevels()); });
    if (!taken)
        wxMessageBox("This is NOT a mask!\nChange at least one channel > 75%", "Message",
                     wxOK | wxCENTRE);
}

void dxEditorFrame::OnMaskClear(wxCommandEvent&) {
    EditParts("Clear Mask", [&] { m_show.ClearMask(); });
}

void dxEditorFrame::OnFineChannels(wxCommandEvent&) {
    auto* dialog = new dxFineSelectDlg(m_mask16);
    if (dialog->ShowModal() == wxID_OK)
        EditParts("16 Bit", [&] { dialog->GetAssignment(m_mask16); });
    dialog->Destroy();
}

void dxEditorFrame::OnAbout(wxCommandEvent&) {
    m_showAbout(EditorAboutInfo());
}
