#include "StepEditing.h"

#include "CommandIds.h"
#include "Prompter.h"
#include "ShowDocument.h"
#include "StepClipboard.h"
#include "StepNotesFollow.h"
#include "StepRearrange.h"

#include <algorithm>
#include <wx/event.h>
#include <wx/translation.h>

namespace {
// What Add Step proposes for the first step of a cuelist.
constexpr StepTime kAddedStepFade = 2000;
constexpr StepTime kAddedStepDuration = 5000;

// "Delete Cue 3" for one step, "Delete Cues 2, 3, 5" for several.
wxString DeleteTitle(const std::vector<int>& slots) {
    if (slots.size() == 1)
        return wxString::Format(_("Delete Cue %d"), slots.front() + 1);
    wxString numbers;
    for (int slot : slots)
        numbers += (numbers.empty() ? "" : ", ") + wxString::Format("%d", slot + 1);
    // TRANSLATORS: %s lists the step numbers, as in "2, 3, 5".
    return wxString::Format(_("Delete Cues %s"), numbers);
}

// The steps that a delete would leave behind a free slot: the image ends a
// cuelist there, so they would not play.
std::vector<int> StepsAfter(const CueSlots& cueList, const std::vector<int>& deleted) {
    int first = *std::min_element(deleted.begin(), deleted.end());
    std::vector<int> after;
    for (int slot : UsedSlots(cueList))
        if (slot > first && std::find(deleted.begin(), deleted.end(), slot) == deleted.end())
            after.push_back(slot);
    return after;
}

// "Steps 3 to 8" for a run, "Steps 3, 5 and 7" otherwise, "Step 3" alone.
wxString StepNumbers(const std::vector<int>& slots) {
    if (slots.size() == 1)
        return wxString::Format("Step %d", slots.front() + 1);
    if (slots.back() - slots.front() + 1 == static_cast<int>(slots.size()))
        return wxString::Format("Steps %d to %d", slots.front() + 1, slots.back() + 1);
    wxString numbers = "Steps";
    for (size_t i = 0; i < slots.size(); ++i) {
        const char* separator = i == 0 ? " " : i + 1 == slots.size() ? " and " : ", ";
        numbers += separator + wxString::Format("%d", slots[i] + 1);
    }
    return numbers;
}

// "Steps 3 to 8 come after it: they will not play until the gap is closed."
wxString StrandedStepsLine(const std::vector<int>& after, bool several) {
    bool one = after.size() == 1;
    return StepNumbers(after) + (one ? " comes" : " come") + " after " + (several ? "them" : "it") +
           ": " + (one ? "it" : "they") + " will not play until " +
           (several ? "the gaps are" : "the gap is") + " closed.";
}

// With steps after the deleted ones, Yes closes the gap and No leaves it.
// A question of one short line makes a dialog too narrow for its whole
// title; the second line says what deleting takes away.
dxQuestion DeleteQuestion(const std::vector<int>& slots, const std::vector<int>& after) {
    bool several = slots.size() > 1;
    dxQuestion question{DeleteTitle(slots), _("Delete Cue ?"), wxYES_NO};
    question.extendedMessage = several
                                   ? _("The steps leave the cuelist with their levels and times.")
                                   : _("The step leaves the cuelist with its levels and times.");
    if (after.empty())
        return question;
    question.style = wxYES_NO | wxCANCEL;
    question.extendedMessage += "\n" + StrandedStepsLine(after, several);
    question.yes.emplace(_("Delete and &Move Up"));
    question.no.emplace(_("&Delete"));
    question.cancel.emplace(wxID_CANCEL);
    return question;
}

std::bitset<kSlotCount> TakenSlotsOf(const CueSlots& slots) {
    std::bitset<kSlotCount> taken;
    for (int slot = 0; slot < kSlotCount; ++slot)
        taken.set(slot, slots.GetFade(slot) != kNoTime);
    return taken;
}

// The slot after the last used one; 0 for an empty cuelist.
int EndOfSteps(const CueSlots& cueList) {
    std::vector<int> used = UsedSlots(cueList);
    return used.empty() ? 0 : used.back() + 1;
}

wxString StepCount(int count) {
    return wxString::Format(wxPLURAL("%d step", "%d steps", count), count);
}

int FirstOf(const std::vector<int>& slots) {
    return slots.empty() ? -1 : slots.front();
}

// One per slot, empty for none.
std::vector<std::string> NotesOf(const ShowLabels& labels, int cueList,
                                 const std::vector<int>& slots) {
    std::vector<std::string> notes;
    for (int slot : slots)
        notes.push_back(labels.StepNote(cueList, slot));
    return notes;
}

// cueList's notes become notes.
void ReplaceNotes(ShowLabels& labels, int cueList, const std::map<int, std::string>& notes) {
    std::map<int, std::string> old = labels.StepNotes(cueList);
    for (const auto& [slot, note] : old)
        labels.SetStepNote(cueList, slot, "");
    for (const auto& [slot, note] : notes)
        labels.SetStepNote(cueList, slot, note);
}
} // namespace

dxStepEditing::dxStepEditing(dxShowDocument& document, dxViewKeeper& view,
                             dxStepSelection& selection, dxEditorLevels& editor,
                             dxPrompter& prompter, dxEditingWindow& window)
    : m_document(document), m_view(view), m_selection(selection), m_editor(editor),
      m_prompter(prompter), m_window(window) {}

void dxStepEditing::BindCommands(wxEvtHandler& frame) {
    const struct {
        int id;
        void (dxStepEditing::*command)();
    } commands[] = {
        {kIdRecordStep, &dxStepEditing::RecordStep},
        {kIdAddStep, &dxStepEditing::AddStep},
        {kIdDeleteStep, &dxStepEditing::DeleteStep},
        {kIdClearCuelist, &dxStepEditing::ClearCuelist},
        {kIdPreheatEdit, &dxStepEditing::PreheatEdit},
        {kIdPreheatStore, &dxStepEditing::PreheatStore},
        {kIdPreheatClear, &dxStepEditing::PreheatClear},
        {kIdMaskEdit, &dxStepEditing::MaskEdit},
        {kIdMaskStore, &dxStepEditing::MaskStore},
        {kIdMaskClear, &dxStepEditing::MaskClear},
        {kIdFineChannels, &dxStepEditing::FineChannels},
        {kIdCopySteps, &dxStepEditing::CopySteps},
        {kIdCutSteps, &dxStepEditing::CutSteps},
        {kIdPasteSteps, &dxStepEditing::PasteSteps},
        {kIdInsertStep, &dxStepEditing::InsertStep},
        {kIdCopyCuelist, &dxStepEditing::CopyCuelist},
        {kIdSwapCuelists, &dxStepEditing::SwapCuelists},
    };
    for (const auto& [id, command] : commands)
        frame.Bind(
            wxEVT_MENU, [this, command = command](wxCommandEvent&) { (this->*command)(); }, id);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { MoveSteps(true); }, kIdMoveStepsUp);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { MoveSteps(false); }, kIdMoveStepsDown);
}

::Show& dxStepEditing::TheShow() {
    return m_document.Show();
}

ShowLabels& dxStepEditing::TheLabels() {
    return m_document.Labels();
}

void dxStepEditing::LoadChosenStep(int cueList, int slot) {
    if (const DmxLevels* levels = TheShow().m_cueLists[cueList].GetLevels(slot))
        m_editor.LoadLevels(EditorHolds::kStep, *levels);
}

// The dialog refuses numbers that name no slot; the proposed slot stays
// current when it is cancelled. The stored step becomes the current one,
// with its row highlighted, as after a click on it.
void dxStepEditing::StoreStepWithDialog(const wxString& name, const dxViewState& before,
                                        int stepNumber, StepTime fade, StepTime duration) {
    int cueList = m_selection.CurCueList();
    dxStepProposal proposal{stepNumber, fade, duration, TakenSlotsOf(TheShow().m_cueLists[cueList]),
                            TheLabels().StepNote(cueList, stepNumber - 1)};
    dxStepAnswer answer;
    if (!m_window.AskStep(proposal, answer) || answer.number < 1 || answer.number > kSlotCount)
        return;
    int slot = answer.number - 1;
    ShowEdit edit;
    edit.ChangeSlot(TheShow(), cueList, slot,
                    {answer.fade, answer.duration, m_editor.EditedLevels()});
    const ShowLabels labelsBefore = TheLabels();
    TheLabels().SetStepNote(cueList, slot, answer.note);
    m_document.SubmitEdit(name, std::move(edit), before, labelsBefore, [&] {
        m_selection.SetCurrent(cueList, slot);
        m_editor.NoteEditorHolds(EditorHolds::kStep);
    });
    m_window.ShowEditingMessage(wxString::Format(_("Step %d stored"), answer.number));
}

void dxStepEditing::RecordStep() {
    dxViewState before = m_view.CaptureView();
    int cueList = m_selection.FollowSelectedPage(dxStepSelection::StartStep::kFirstSelected);
    if (cueList < 0)
        return;
    int slot = std::max(m_selection.CurStep(), 0);
    m_selection.SetCurrent(cueList, slot);
    const CueSlots& slots = TheShow().m_cueLists[cueList];
    StoreStepWithDialog(_("Record Step"), before, slot + 1, slots.GetFade(slot),
                        slots.GetDuration(slot));
}

// A list whose last slot is used has no step after its last one, even with
// free slots below it. A chase is built of steps alike, so the new step
// starts with the times of the last one.
void dxStepEditing::AddStep() {
    dxViewState before = m_view.CaptureView();
    int cueList = m_selection.FollowSelectedPage(dxStepSelection::StartStep::kNextFree);
    if (cueList < 0)
        return;
    const CueSlots& slots = TheShow().m_cueLists[cueList];
    int slot = slots.NextFreeSlot();
    if (slot == -1)
        return;
    m_selection.SetCurrent(cueList, slot);
    std::vector<int> used = UsedSlots(slots);
    StepTime fade = used.empty() ? kAddedStepFade : slots.GetFade(used.back());
    StepTime duration = used.empty() ? kAddedStepDuration : slots.GetDuration(used.back());
    StoreStepWithDialog(_("Add Step"), before, slot + 1, fade, duration);
}

// Deletes every selected step after one question; without a selected row
// there is nothing to ask. Steps after them move up into their places as
// after a cut, unless the user keeps the gap. The Editor pane keeps the
// levels of a deleted step, which are then new levels.
void dxStepEditing::DeleteStep() {
    dxViewState before = m_view.CaptureView();
    int cueList = m_selection.FollowSelectedPage(dxStepSelection::StartStep::kNone);
    if (cueList < 0)
        return;
    std::vector<int> slots = m_selection.SelectedSteps(cueList);
    if (slots.empty())
        return;
    m_selection.SetCurrent(cueList, slots.front());
    std::vector<int> after = StepsAfter(TheShow().m_cueLists[cueList], slots);
    int answer = m_prompter.Ask(DeleteQuestion(slots, after));
    wxString name = slots.size() == 1 ? _("Delete Step") : _("Delete Steps");
    if (answer == wxID_YES && !after.empty()) {
        ChangeCueLists(name, {cueList}, [&] {
            RemoveStepNotes(TheLabels(), cueList, TheShow().m_cueLists[cueList], slots);
            return RemoveSteps(TheShow().m_cueLists[cueList], slots) == RearrangeResult::Done;
        });
        SelectChangedSteps(cueList, {});
        return;
    }
    bool leaveGap = answer == wxID_YES || (answer == wxID_NO && !after.empty());
    if (!leaveGap)
        return;
    ShowEdit edit;
    const ShowLabels labelsBefore = TheLabels();
    for (int slot : slots) {
        edit.ChangeSlot(TheShow(), cueList, slot, ShowEdit::FreeStep());
        TheLabels().SetStepNote(cueList, slot, "");
        if (m_editor.EditorHoldsStep(cueList, slot))
            m_editor.NoteEditorHolds(EditorHolds::kNewLevels);
    }
    m_document.SubmitEdit(name, std::move(edit), before, labelsBefore);
}

// No is the default: Enter must not wipe a whole cuelist.
void dxStepEditing::ClearCuelist() {
    dxViewState before = m_view.CaptureView();
    int cueList = m_selection.FollowSelectedPage(dxStepSelection::StartStep::kNone);
    if (cueList < 0)
        return;
    dxQuestion question{wxString::Format(_("Clear Cuelist %d"), cueList + 1), _("Clear Cuelist ?"),
                        wxYES_NO | wxNO_DEFAULT};
    if (m_prompter.Ask(question) != wxID_YES)
        return;
    ShowEdit edit;
    for (int slot = 0; slot < kSlotCount; ++slot)
        edit.ChangeSlot(TheShow(), cueList, slot, ShowEdit::FreeStep());
    const ShowLabels labelsBefore = TheLabels();
    ReplaceNotes(TheLabels(), cueList, {});
    m_document.SubmitEdit(_("Clear Memory"), std::move(edit), before, labelsBefore);
}

// No row stays highlighted and no step current while the pane holds a
// level set that is not a step: a highlighted row would look like what
// Record stores into.
void dxStepEditing::LeaveSteps() {
    m_selection.DeselectSteps();
    m_selection.SetCurrent(m_selection.CurCueList(), -1);
}

void dxStepEditing::PreheatEdit() {
    LeaveSteps();
    m_editor.LoadLevels(EditorHolds::kPreheat, TheShow().m_preheat);
}

void dxStepEditing::PreheatStore() {
    bool taken = true;
    m_document.EditParts(_("Store Preheat"),
                         [&] { taken = TheShow().LoadPreheat(m_editor.EditedLevels()); });
    if (!taken) {
        m_prompter.Tell(_("This is NOT a preheat!\nChange at least one channel"), _("Message"));
        return;
    }
    m_editor.NoteEditorHolds(EditorHolds::kPreheat);
    m_window.ShowEditingMessage(_("Preheat stored"));
}

void dxStepEditing::PreheatClear() {
    m_document.EditParts(_("Clear Preheat"), [&] { TheShow().ClearPreheat(); });
}

void dxStepEditing::MaskEdit() {
    LeaveSteps();
    m_editor.LoadLevels(EditorHolds::kMask, TheShow().m_mask);
}

// A refused mask is not merely ignored: LoadMask has already erased the
// stored one, and the message says why.
void dxStepEditing::MaskStore() {
    bool taken = true;
    m_document.EditParts(_("Store Mask"),
                         [&] { taken = TheShow().LoadMask(&m_editor.EditedLevels()); });
    if (!taken) {
        m_prompter.Tell(_("This is NOT a mask!\nChange at least one channel > 75%"), _("Message"));
        return;
    }
    m_editor.NoteEditorHolds(EditorHolds::kMask);
    m_window.ShowEditingMessage(_("Mask stored"));
}

void dxStepEditing::MaskClear() {
    m_document.EditParts(_("Clear Mask"), [&] { TheShow().ClearMask(); });
}

void dxStepEditing::FineChannels() {
    Mask16Table table = TheShow().m_mask16;
    if (m_window.AskFineChannels(table))
        m_document.EditParts(_("16 Bit"), [&] { TheShow().m_mask16 = table; });
}

bool dxStepEditing::ChangeCueLists(const wxString& name, std::initializer_list<int> cueLists,
                                   const std::function<bool()>& change) {
    // What the window showed and the cuelists held, for the undo history's
    // delta of the slots that the change touched.
    dxViewState before = m_view.CaptureView();
    std::vector<std::pair<int, CueSlots>> kept;
    for (int list : cueLists) {
        before.rows[list] = m_view.RowSlotsOf(list);
        kept.emplace_back(list, TheShow().m_cueLists[list]);
    }
    const ShowLabels labelsBefore = TheLabels();
    if (!change()) {
        TheLabels() = labelsBefore;
        return false;
    }
    for (int list : cueLists)
        m_editor.FollowMovedSteps(list, TheShow().m_cueLists[list]);
    ShowEdit edit;
    for (const auto& [list, slots] : kept)
        for (int slot = 0; slot < kSlotCount; ++slot)
            edit.ChangeSlot(list, slot, slots.Step(slot), TheShow().m_cueLists[list].Step(slot));
    m_document.SubmitEdit(name, std::move(edit), std::move(before), labelsBefore);
    return true;
}

// In slot order, whatever order the rows were selected in.
std::vector<CueStep> dxStepEditing::SelectedStepsOf(int cueList) {
    std::vector<int> slots = m_selection.SelectedSteps(cueList);
    std::sort(slots.begin(), slots.end());
    std::vector<CueStep> steps;
    for (int slot : slots)
        steps.push_back(TheShow().m_cueLists[cueList].Step(slot));
    return steps;
}

// Rows are updated in place when steps move, so their selection would stay
// where the old steps stood: it follows the steps here, and the first of
// them becomes the current step, as after a click.
void dxStepEditing::SelectChangedSteps(int cueList, const std::vector<int>& slots) {
    m_selection.SelectSteps(cueList, slots);
    int first = FirstOf(slots);
    m_selection.SetCurrent(cueList, first);
    LoadChosenStep(cueList, first);
}

// The selected steps of the current cue list, put on the clipboard; none
// when no step is selected or the clipboard cannot take them (said under
// caption).
std::vector<CueStep> dxStepEditing::CopySelectedSteps(const wxString& caption) {
    int cueList = m_selection.FollowSelectedPage(dxStepSelection::StartStep::kFirstSelected);
    if (cueList < 0)
        return {};
    std::vector<CueStep> steps = SelectedStepsOf(cueList);
    std::vector<int> slots = m_selection.SelectedSteps(cueList);
    std::sort(slots.begin(), slots.end());
    if (!steps.empty() && !PutStepsOnClipboard(steps, NotesOf(TheLabels(), cueList, slots))) {
        m_prompter.Tell(_("The clipboard cannot be opened."), caption);
        return {};
    }
    return steps;
}

void dxStepEditing::CopySteps() {
    std::vector<CueStep> steps = CopySelectedSteps(_("Copy Steps"));
    int count = static_cast<int>(steps.size());
    if (count > 0)
        m_window.ShowEditingMessage(
            wxString::Format(wxPLURAL("%d step copied", "%d steps copied", count), count));
}

void dxStepEditing::CutSteps() {
    std::vector<CueStep> steps = CopySelectedSteps(_("Cut Steps"));
    if (steps.empty())
        return;
    int cueList = m_selection.CurCueList();
    std::vector<int> slots = m_selection.SelectedSteps(cueList);
    ChangeCueLists(_("Cut Steps"), {cueList}, [&] {
        RemoveStepNotes(TheLabels(), cueList, TheShow().m_cueLists[cueList], slots);
        return RemoveSteps(TheShow().m_cueLists[cueList], slots) == RearrangeResult::Done;
    });
    SelectChangedSteps(cueList, {});
    int count = static_cast<int>(steps.size());
    m_window.ShowEditingMessage(
        wxString::Format(wxPLURAL("%d step cut", "%d steps cut", count), count));
}

// Before the first selected step, or after the last step without one.
void dxStepEditing::PasteSteps() {
    int cueList = m_selection.FollowSelectedPage(dxStepSelection::StartStep::kFirstSelected);
    if (cueList < 0)
        return;
    ClipboardRead read = TakeStepsFromClipboard();
    if (read.result == ClipboardSteps::NoText) {
        m_prompter.Tell(_("The clipboard holds no steps."), _("Paste Steps"));
        return;
    }
    if (read.result == ClipboardSteps::NotSteps) {
        m_prompter.Tell(
            wxString::Format(_("The clipboard holds no steps of a cuelist:\n%s"), read.reason),
            _("Paste Steps"));
        return;
    }
    CueSlots& slots = TheShow().m_cueLists[cueList];
    std::vector<int> selected = m_selection.SelectedSteps(cueList);
    int at =
        selected.empty() ? EndOfSteps(slots) : *std::min_element(selected.begin(), selected.end());
    int count = static_cast<int>(read.steps.size());
    RearrangeResult result = RearrangeResult::Done;
    ChangeCueLists(_("Paste Steps"), {cueList}, [&] {
        InsertStepNotes(TheLabels(), cueList, slots, at, read.notes);
        result = InsertSteps(slots, at, read.steps);
        return result == RearrangeResult::Done;
    });
    if (result == RearrangeResult::TooManySteps) {
        // TRANSLATORS: "Pasting 3 steps would push the steps of Button 2 past
        // step 100."
        m_prompter.Tell(wxString::Format(_("Pasting %s would push the steps of %s past step %d."),
                                         StepCount(count), m_selection.CueListName(cueList),
                                         kSlotCount),
                        _("Paste Steps"));
        return;
    }
    std::vector<int> pasted;
    for (int slot = at; slot < at + count; ++slot)
        pasted.push_back(slot);
    SelectChangedSteps(cueList, pasted);
    m_window.ShowEditingMessage(
        wxString::Format(wxPLURAL("%d step pasted", "%d steps pasted", count), count));
}

// As Record Step, but the steps from the chosen number on move down to make
// room; a number after the last step stores the step there.
void dxStepEditing::InsertStep() {
    int cueList = m_selection.FollowSelectedPage(dxStepSelection::StartStep::kFirstSelected);
    if (cueList < 0)
        return;
    CueSlots& slots = TheShow().m_cueLists[cueList];
    int end = EndOfSteps(slots);
    int selected = FirstOf(m_selection.SelectedSteps(cueList));
    int proposed = selected >= 0 ? selected : std::min(end, kSlotCount - 1);
    dxStepAnswer answer;
    if (!m_window.AskStep({proposed + 1, slots.GetFade(proposed), slots.GetDuration(proposed), {}},
                          answer) ||
        answer.number < 1 || answer.number > kSlotCount)
        return;
    CueStep step{answer.fade, answer.duration, m_editor.EditedLevels()};
    int slot = answer.number - 1;
    RearrangeResult result = RearrangeResult::Done;
    ChangeCueLists(_("Insert Step"), {cueList}, [&] {
        if (slot >= end) {
            slots.PutStep(slot, step.fade, step.duration, step.levels);
            TheLabels().SetStepNote(cueList, slot, answer.note);
        } else {
            InsertStepNotes(TheLabels(), cueList, slots, slot, {answer.note});
            result = InsertSteps(slots, slot, {step});
        }
        return result == RearrangeResult::Done;
    });
    if (result == RearrangeResult::TooManySteps) {
        m_prompter.Tell(
            wxString::Format(_("Inserting a step would push the steps of %s past step %d."),
                             m_selection.CueListName(cueList), kSlotCount),
            _("Insert Step"));
        return;
    }
    SelectChangedSteps(cueList, {slot});
    m_window.ShowEditingMessage(wxString::Format(_("Step %d inserted"), answer.number));
}

void dxStepEditing::MoveSteps(bool up) {
    int cueList = m_selection.FollowSelectedPage(dxStepSelection::StartStep::kFirstSelected);
    if (cueList < 0)
        return;
    std::vector<int> slots = m_selection.SelectedSteps(cueList);
    if (slots.empty())
        return;
    bool moved = ChangeCueLists(up ? _("Move Steps Up") : _("Move Steps Down"), {cueList}, [&] {
        MoveStepNotes(TheLabels(), cueList, TheShow().m_cueLists[cueList], slots, up ? -1 : 1);
        return ::MoveSteps(TheShow().m_cueLists[cueList], slots, up ? -1 : 1) ==
               RearrangeResult::Done;
    });
    if (moved)
        SelectChangedSteps(cueList, slots);
}

// The selected steps leave their places and go in before the step they were
// dropped on, as one move; dropped on one of themselves they stay.
void dxStepEditing::DropSteps(int cueList, int beforeSlot) {
    std::vector<int> slots = m_selection.SelectedSteps(cueList);
    std::sort(slots.begin(), slots.end());
    if (slots.empty() || std::binary_search(slots.begin(), slots.end(), beforeSlot))
        return;
    std::vector<CueStep> steps = SelectedStepsOf(cueList);
    CueSlots& list = TheShow().m_cueLists[cueList];
    int at = -1;
    if (beforeSlot >= 0)
        at = beforeSlot - static_cast<int>(std::count_if(slots.begin(), slots.end(),
                                                         [&](int s) { return s < beforeSlot; }));
    std::vector<std::string> notes = NotesOf(TheLabels(), cueList, slots);
    bool moved = ChangeCueLists(_("Move Steps"), {cueList}, [&] {
        RemoveStepNotes(TheLabels(), cueList, list, slots);
        RemoveSteps(list, slots);
        if (at < 0)
            at = EndOfSteps(list);
        InsertStepNotes(TheLabels(), cueList, list, at, notes);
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
int dxStepEditing::ChooseOtherCueList(const wxString& title, const wxString& message) {
    std::vector<int> lists;
    wxArrayString choices;
    for (int i = 0; i < kCueListCount; ++i) {
        if (i == m_selection.CurCueList())
            continue;
        int count = static_cast<int>(UsedSlots(TheShow().m_cueLists[i]).size());
        lists.push_back(i);
        // TRANSLATORS: a cuelist to choose, with what it holds: "Button 2 (3 steps)".
        choices.Add(wxString::Format(_("%s (%s)"), m_selection.CueListName(i),
                                     count ? StepCount(count) : _("empty")));
    }
    int chosen = m_window.ChooseCueList(title, message, choices);
    if (chosen < 0 || chosen >= static_cast<int>(lists.size()))
        return -1;
    return lists[static_cast<size_t>(chosen)];
}

// The whole current cuelist over another one; a cuelist that holds steps is
// replaced only after a question, with No as the default.
void dxStepEditing::CopyCuelist() {
    int from = m_selection.FollowSelectedPage(dxStepSelection::StartStep::kNone);
    if (from < 0)
        return;
    int to = ChooseOtherCueList(
        _("Copy Cuelist to"), wxString::Format(_("Copy %s over:"), m_selection.CueListName(from)));
    if (to < 0)
        return;
    int count = static_cast<int>(UsedSlots(TheShow().m_cueLists[to]).size());
    if (count > 0) {
        // TRANSLATORS: "Replace the 3 steps of Button 2 with those of Button 1?"
        dxQuestion question{wxString::Format(_("Replace the %s of %s with those of %s?"),
                                             StepCount(count), m_selection.CueListName(to),
                                             m_selection.CueListName(from)),
                            _("Copy Cuelist ?"), wxYES_NO | wxNO_DEFAULT};
        if (m_prompter.Ask(question) != wxID_YES)
            return;
    }
    ChangeCueLists(_("Copy Cuelist"), {from, to}, [&] {
        TheShow().m_cueLists[to] = TheShow().m_cueLists[from];
        ReplaceNotes(TheLabels(), to, TheLabels().StepNotes(from));
        return true;
    });
    m_selection.SelectSteps(to, {});
    m_window.ShowEditingMessage(wxString::Format(
        _("%s copied to %s"), m_selection.CueListName(from), m_selection.CueListName(to)));
}

// Nothing is lost in a swap, so there is nothing to ask.
void dxStepEditing::SwapCuelists() {
    int one = m_selection.FollowSelectedPage(dxStepSelection::StartStep::kNone);
    if (one < 0)
        return;
    int other = ChooseOtherCueList(
        _("Swap Cuelists"), wxString::Format(_("Swap %s with:"), m_selection.CueListName(one)));
    if (other < 0)
        return;
    // A cuelist's name says what its steps are, so it goes where they go.
    ChangeCueLists(_("Swap Cuelists"), {one, other}, [&] {
        CueSlots kept = TheShow().m_cueLists[one];
        TheShow().m_cueLists[one] = TheShow().m_cueLists[other];
        TheShow().m_cueLists[other] = kept;
        ShowLabels& labels = TheLabels();
        std::map<int, std::string> notes = labels.StepNotes(one);
        ReplaceNotes(labels, one, labels.StepNotes(other));
        ReplaceNotes(labels, other, notes);
        std::string name = labels.CueListName(one);
        labels.SetCueListName(one, labels.CueListName(other));
        labels.SetCueListName(other, name);
        return true;
    });
    SelectChangedSteps(one, {});
    m_selection.SelectSteps(other, {});
    m_window.ShowEditingMessage(wxString::Format(
        _("%s and %s swapped"), m_selection.CueListName(one), m_selection.CueListName(other)));
}
