// Editing steps as a programmer does on a desk: the clipboard, inserting a
// step between others, moving steps, and copying or swapping whole cuelists.
// Every change goes through ChangeCueLists, one named change each.

#include "ChannelEditor.h"
#include "CommandIds.h"
#include "CueList.h"
#include "EditorFrame.h"
#include "StepClipboard.h"
#include "StepRearrange.h"
#include "StoreCueDlg.h"

#include <algorithm>
#include <wx/choicdlg.h>
#include <wx/msgdlg.h>

namespace {
// The slot after the last used one; 0 for an empty cuelist.
int EndOfSteps(const CueSlots& cueList) {
    std::vector<int> used = UsedSlots(cueList);
    return used.empty() ? 0 : used.back() + 1;
}

wxString StepCount(int count) {
    return count == 1 ? wxString("1 step") : wxString::Format("%d steps", count);
}

void Tell(const wxString& message, const wxString& caption) {
    wxMessageBox(message, caption, wxOK | wxCENTRE);
}
} // namespace

bool dxEditorFrame::ChangeCueLists(const wxString& name, std::initializer_list<int> cueLists,
                                   const std::function<bool()>& change) {
    // What the window showed and the cuelists held, for the undo history's
    // delta of the slots that the change touched.
    dxViewState before = CaptureView();
    std::vector<std::pair<int, CueSlots>> kept;
    for (int list : cueLists) {
        before.rows[list] = m_cues.RowSlotsOf(list);
        kept.emplace_back(list, m_show.m_cueLists[list]);
    }
    if (!change())
        return false;
    // Steps move under the Editor pane: it holds its step only while that
    // slot still holds the levels it loaded.
    if (m_editorHolds == EditorHolds::kStep &&
        std::find(cueLists.begin(), cueLists.end(), m_editorCueList) != cueLists.end()) {
        const DmxLevels* levels = m_show.m_cueLists[m_editorCueList].GetLevels(m_editorSlot);
        if (!levels || *levels != m_editorLoaded)
            m_editorHolds = EditorHolds::kNewLevels;
    }
    ShowEdit edit;
    for (const auto& [list, slots] : kept)
        for (int slot = 0; slot < kSlotCount; ++slot)
            edit.ChangeSlot(list, slot, slots.Step(slot), m_show.m_cueLists[list].Step(slot));
    SubmitEdit(name, std::move(edit), std::move(before));
    return true;
}

// In slot order, whatever order the rows were selected in.
std::vector<CueStep> dxEditorFrame::SelectedStepsOf(int cueList) {
    std::vector<int> slots = CueListView(cueList).SelectedSteps();
    std::sort(slots.begin(), slots.end());
    std::vector<CueStep> steps;
    for (int slot : slots)
        steps.push_back(m_show.m_cueLists[cueList].Step(slot));
    return steps;
}

// Rows are updated in place when steps move, so their selection would stay
// where the old steps stood: it follows the steps here, and the first of
// them becomes the current step, as after a click.
void dxEditorFrame::SelectChangedSteps(int cueList, const std::vector<int>& slots) {
    m_cues.SelectStepsOf(cueList, slots);
    int first = slots.empty() ? -1 : slots.front();
    m_cues.SetCurrent(cueList, first);
    LoadChosenStep(cueList, first);
}

// The selected steps of the current cue list, put on the clipboard; none
// when no step is selected or the clipboard cannot take them (said under
// caption).
std::vector<CueStep> dxEditorFrame::CopySelectedSteps(const wxString& caption) {
    if (!m_cues.FollowSelectedPage(&dxCueList::SelectedStep))
        return {};
    std::vector<CueStep> steps = SelectedStepsOf(CurCueList());
    if (!steps.empty() && !PutStepsOnClipboard(steps)) {
        Tell("The clipboard cannot be opened.", caption);
        return {};
    }
    return steps;
}

void dxEditorFrame::OnCopySteps(wxCommandEvent&) {
    std::vector<CueStep> steps = CopySelectedSteps("Copy Steps");
    if (!steps.empty())
        m_status.Show(StatusField::kMessage, StepCount(static_cast<int>(steps.size())) + " copied");
}

void dxEditorFrame::OnCutSteps(wxCommandEvent&) {
    std::vector<CueStep> steps = CopySelectedSteps("Cut Steps");
    if (steps.empty())
        return;
    int cueList = CurCueList();
    std::vector<int> slots = CueListView(cueList).SelectedSteps();
    ChangeCueLists("Cut Steps", {cueList}, [&] {
        return RemoveSteps(m_show.m_cueLists[cueList], slots) == RearrangeResult::Done;
    });
    SelectChangedSteps(cueList, {});
    m_status.Show(StatusField::kMessage, StepCount(static_cast<int>(steps.size())) + " cut");
}

// Before the first selected step, or after the last step without one.
void dxEditorFrame::OnPasteSteps(wxCommandEvent&) {
    dxCueList* list = m_cues.FollowSelectedPage(&dxCueList::SelectedStep);
    if (!list)
        return;
    ClipboardRead read = TakeStepsFromClipboard();
    if (read.result == ClipboardSteps::NoText) {
        Tell("The clipboard holds no steps.", "Paste Steps");
        return;
    }
    if (read.result == ClipboardSteps::NotSteps) {
        Tell("The clipboard holds no steps of a cuelist:\n" + read.reason, "Paste Steps");
        return;
    }
    int cueList = CurCueList();
    CueSlots& slots = m_show.m_cueLists[cueList];
    std::vector<int> selected = list->SelectedSteps();
    int at =
        selected.empty() ? EndOfSteps(slots) : *std::min_element(selected.begin(), selected.end());
    int count = static_cast<int>(read.steps.size());
    RearrangeResult result = RearrangeResult::Done;
    ChangeCueLists("Paste Steps", {cueList}, [&] {
        result = InsertSteps(slots, at, read.steps);
        return result == RearrangeResult::Done;
    });
    if (result == RearrangeResult::TooManySteps) {
        Tell(wxString::Format("Pasting %s would push the steps of %s past step %d.",
                              StepCount(count), m_cues.CueListName(cueList), kSlotCount),
             "Paste Steps");
        return;
    }
    std::vector<int> pasted;
    for (int slot = at; slot < at + count; ++slot)
        pasted.push_back(slot);
    SelectChangedSteps(cueList, pasted);
    m_status.Show(StatusField::kMessage, StepCount(count) + " pasted");
}

// As Record Step, but the steps from the chosen number on move down to make
// room; a number after the last step stores the step there.
void dxEditorFrame::OnInsertStep(wxCommandEvent&) {
    dxCueList* list = m_cues.FollowSelectedPage(&dxCueList::SelectedStep);
    if (!list)
        return;
    int cueList = CurCueList();
    CueSlots& slots = m_show.m_cueLists[cueList];
    int end = EndOfSteps(slots);
    int proposed = list->SelectedStep() >= 0 ? list->SelectedStep() : std::min(end, kSlotCount - 1);
    auto* dialog =
        new dxStoreCueDlg(proposed + 1, list->GetFade(proposed), list->GetDuration(proposed));
    int number = -1;
    CueStep step{};
    if (dialog->ShowModal() == wxID_OK) {
        number = dialog->GetStepNumber();
        step = {dialog->GetFadeTime(), dialog->GetDurationTime(), m_editor->GetLevels()};
    }
    dialog->Destroy();
    if (number < 1 || number > kSlotCount)
        return;
    int slot = number - 1;
    RearrangeResult result = RearrangeResult::Done;
    ChangeCueLists("Insert Step", {cueList}, [&] {
        if (slot >= end)
            slots.PutStep(slot, step.fade, step.duration, step.levels);
        else
            result = InsertSteps(slots, slot, {step});
        return result == RearrangeResult::Done;
    });
    if (result == RearrangeResult::TooManySteps) {
        Tell(wxString::Format("Inserting a step would push the steps of %s past step %d.",
                              m_cues.CueListName(cueList), kSlotCount),
             "Insert Step");
        return;
    }
    SelectChangedSteps(cueList, {slot});
    m_status.Show(StatusField::kMessage, wxString::Format("Step %d inserted", number));
}

void dxEditorFrame::OnMoveSteps(wxCommandEvent& event) {
    bool up = event.GetId() == kIdMoveStepsUp;
    dxCueList* list = m_cues.FollowSelectedPage(&dxCueList::SelectedStep);
    if (!list)
        return;
    int cueList = CurCueList();
    std::vector<int> slots = list->SelectedSteps();
    if (slots.empty())
        return;
    bool moved = ChangeCueLists(up ? "Move Steps Up" : "Move Steps Down", {cueList}, [&] {
        return MoveSteps(m_show.m_cueLists[cueList], slots, up ? -1 : 1) == RearrangeResult::Done;
    });
    if (moved)
        SelectChangedSteps(cueList, slots);
}

// The selected steps leave their places and go in before the step they were
// dropped on, as one move; dropped on one of themselves they stay.
void dxEditorFrame::DropSteps(int cueList, int beforeSlot) {
    std::vector<int> slots = CueListView(cueList).SelectedSteps();
    std::sort(slots.begin(), slots.end());
    if (slots.empty() || std::binary_search(slots.begin(), slots.end(), beforeSlot))
        return;
    std::vector<CueStep> steps = SelectedStepsOf(cueList);
    CueSlots& list = m_show.m_cueLists[cueList];
    int at = -1;
    if (beforeSlot >= 0)
        at = beforeSlot - static_cast<int>(std::count_if(slots.begin(), slots.end(),
                                                         [&](int s) { return s < beforeSlot; }));
    bool moved = ChangeCueLists("Move Steps", {cueList}, [&] {
        RemoveSteps(list, slots);
        if (at < 0)
            at = EndOfSteps(list);
        return InsertSteps(list, at, steps) == RearrangeResult::Done;
    });
    if (!moved)
        return;
    std::vector<int> placed;
    for (int slot = at; slot < at + static_cast<int>(steps.size()); ++slot)
        placed.push_back(slot);
    SelectChangedSteps(cueList, placed);
}

// Every other cuelist, by the name its page has, with its number of steps;
// -1 when the user chose none.
int dxEditorFrame::ChooseOtherCueList(const wxString& title, const wxString& message) {
    std::vector<int> lists;
    wxArrayString choices;
    for (int i = 0; i < kCueListCount; ++i) {
        if (i == CurCueList())
            continue;
        int count = static_cast<int>(UsedSlots(m_show.m_cueLists[i]).size());
        lists.push_back(i);
        choices.Add(m_cues.CueListName(i) + " (" + (count ? StepCount(count) : wxString("empty")) +
                    ")");
    }
    wxSingleChoiceDialog dialog(this, message, title, choices);
    if (dialog.ShowModal() != wxID_OK || dialog.GetSelection() < 0)
        return -1;
    return lists[static_cast<size_t>(dialog.GetSelection())];
}

// The whole current cuelist over another one; a cuelist that holds steps is
// replaced only after a question, with No as the default.
void dxEditorFrame::OnCopyCuelist(wxCommandEvent&) {
    if (!m_cues.FollowSelectedPage(dxCueWorkspace::NoStep))
        return;
    int from = CurCueList();
    int to = ChooseOtherCueList("Copy Cuelist to",
                                wxString::Format("Copy %s over:", m_cues.CueListName(from)));
    if (to < 0)
        return;
    int count = static_cast<int>(UsedSlots(m_show.m_cueLists[to]).size());
    if (count > 0) {
        wxMessageDialog question(this,
                                 wxString::Format("Replace the %s of %s with those of %s?",
                                                  StepCount(count), m_cues.CueListName(to),
                                                  m_cues.CueListName(from)),
                                 "Copy Cuelist ?", wxYES_NO | wxNO_DEFAULT);
        if (question.ShowModal() != wxID_YES)
            return;
    }
    ChangeCueLists("Copy Cuelist", {from, to}, [&] {
        m_show.m_cueLists[to] = m_show.m_cueLists[from];
        return true;
    });
    m_cues.SelectStepsOf(to, {});
    m_status.Show(
        StatusField::kMessage,
        wxString::Format("%s copied to %s", m_cues.CueListName(from), m_cues.CueListName(to)));
}

// Nothing is lost in a swap, so there is nothing to ask.
void dxEditorFrame::OnSwapCuelists(wxCommandEvent&) {
    if (!m_cues.FollowSelectedPage(dxCueWorkspace::NoStep))
        return;
    int one = CurCueList();
    int other = ChooseOtherCueList("Swap Cuelists",
                                   wxString::Format("Swap %s with:", m_cues.CueListName(one)));
    if (other < 0)
        return;
    ChangeCueLists("Swap Cuelists", {one, other}, [&] {
        CueSlots kept = m_show.m_cueLists[one];
        m_show.m_cueLists[one] = m_show.m_cueLists[other];
        m_show.m_cueLists[other] = kept;
        return true;
    });
    SelectChangedSteps(one, {});
    m_cues.SelectStepsOf(other, {});
    m_status.Show(
        StatusField::kMessage,
        wxString::Format("%s and %s swapped", m_cues.CueListName(one), m_cues.CueListName(other)));
}
