/*
 * Shows a show's steps as list rows and translates between the toolkit's row indices and the step
 * slots its callers use. Each row carries its slot as item data, while m_rows holds the same order
 * of slots, so every insertion or deletion has to reach both at the same index. Step changes
 * arrive through OnStepPut and OnStepDeleted, which ask m_rows for the row first and then touch
 * the control. Mouse presses and releases decide together whether a click still has to be reported
 * as a selection, and a drag ends by handing the drop handler the slot to drop before.
 */
#include "CueList.h"

#include "StepTimeText.h"

#include <algorithm>
#include <wx/translation.h>

namespace {
// These are positions in the control, so they must match the order in which the constructor
// appends the columns.
enum Column { kNumberColumn, kFadeColumn, kDurationColumn };
constexpr int kNoteColumnWidth = 240;
const unsigned char kPlayingRowRed = 255, kPlayingRowGreen = 200, kPlayingRowBlue = 80;
} // namespace

dxCueList::dxCueList(wxWindow* parent, wxWindowID id, CueSlots& slots, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style), m_slots(slots), m_rows(slots) {
    AppendColumn(_("Nr"), wxLIST_FORMAT_LEFT, 80);
    AppendColumn(_("X-Fade"), wxLIST_FORMAT_LEFT, 100);
    AppendColumn(_("Duration"), wxLIST_FORMAT_LEFT, 100);
    for (int slot : m_rows.Slots())
        InsertRow(GetItemCount(), slot, m_slots.Step(slot));
    // Existing steps have their rows by now; from here on changes come through the observer calls.
    m_slots.SetObserver(this);
    Bind(wxEVT_LEFT_DOWN, &dxCueList::OnRowPressed, this);
    // The second of two quick clicks comes as a double click.
    Bind(wxEVT_LEFT_DCLICK, &dxCueList::OnRowPressed, this);
    Bind(wxEVT_LEFT_UP, &dxCueList::OnRowReleased, this);
    Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
        m_pressSelected = true;
        event.Skip();
    });
}

dxCueList::~dxCueList() {
    // The slots outlive the list and would otherwise keep a pointer to a destroyed observer.
    m_slots.SetObserver(nullptr);
}

int dxCueList::SelectedStep() const {
    long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row < 0 ? -1 : static_cast<int>(GetItemData(row));
}

void dxCueList::SelectStep(int slot) {
    long row = slot < 0 ? -1 : FindRow(slot);
    // Each search starts after the row just cleared, so changing the selection does not upset the
    // walk. The wanted row is left alone.
    for (long other = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); other >= 0;
         other = GetNextItem(other, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (other != row)
            SetItemState(other, 0, wxLIST_STATE_SELECTED);
    if (row < 0)
        return;
    const long state = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    SetItemState(row, state, state);
    EnsureVisible(row);
}

void dxCueList::SelectSteps(const std::vector<int>& slots) {
    for (long row = 0; row < GetItemCount(); ++row) {
        int slot = static_cast<int>(GetItemData(row));
        bool selected = std::find(slots.begin(), slots.end(), slot) != slots.end();
        SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }
    long first = slots.empty() ? -1 : FindRow(slots.front());
    if (first >= 0) {
        SetItemState(first, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        EnsureVisible(first);
    }
}

// Dragging does nothing until a handler is set here.
void dxCueList::SetDropHandler(DropSteps drop) {
    m_drop = std::move(drop);
    Bind(wxEVT_LIST_BEGIN_DRAG, &dxCueList::OnBeginDrag, this);
}

// A click on a row is a choice of its step even when the row was selected
// already, alone or among others, though the toolkit then reports no
// selection: the list reports it itself, once the toolkit has finished with
// the click (which leaves the clicked row the only selected one).
void dxCueList::OnRowPressed(wxMouseEvent& event) {
    event.Skip();
    int flags = 0;
    // Clicks with a modifier key count as no pressed row, as does a click beside the rows, where
    // HitTest gives -1.
    m_pressedRow = event.HasAnyModifiers() ? -1 : HitTest(event.GetPosition(), flags);
    m_pressSelected = false;
}

void dxCueList::OnRowReleased(wxMouseEvent& event) {
    event.Skip();
    long row = m_pressedRow;
    m_pressedRow = -1;
    if (row < 0)
        return;
    // By the time this runs the row may be gone or deselected, or the toolkit may have reported
    // the selection itself; a second report is sent in none of these cases.
    CallAfter([this, row] {
        if (m_pressSelected || row >= GetItemCount() || !GetItemState(row, wxLIST_STATE_SELECTED))
            return;
        wxListEvent chosen(wxEVT_LIST_ITEM_SELECTED, GetId());
        chosen.SetEventObject(this);
        chosen.SetIndex(row);
        ProcessWindowEvent(chosen);
    });
}

// The list holds the mouse until the button is let go, wherever the pointer
// has gone by then.
void dxCueList::OnBeginDrag(wxListEvent&) {
    // A press that became a drag is no longer a click, so its release must not report a choice.
    m_pressedRow = -1;
    if (!m_drop || HasCapture())
        return;
    CaptureMouse();
    Bind(wxEVT_LEFT_UP, &dxCueList::OnDragEnd, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &dxCueList::OnDragLost, this);
}

void dxCueList::OnDragEnd(wxMouseEvent& event) {
    // Capture and drag handlers go first, so that the drop handler runs with the mouse already
    // free.
    EndDrag();
    m_drop(SlotBefore(event.GetPosition()));
}

void dxCueList::OnDragLost(wxMouseCaptureLostEvent&) {
    EndDrag();
}

void dxCueList::EndDrag() {
    Unbind(wxEVT_LEFT_UP, &dxCueList::OnDragEnd, this);
    Unbind(wxEVT_MOUSE_CAPTURE_LOST, &dxCueList::OnDragLost, this);
    // After a lost capture there is nothing left to release, and releasing it anyway would be an
    // error.
    if (HasCapture())
        ReleaseMouse();
}

// The upper half of a row drops before it, the lower half before the next.
int dxCueList::SlotBefore(const wxPoint& point) const {
    for (long row = 0; row < GetItemCount(); ++row) {
        wxRect rect;
        // With a row at y 40 and height 20, y 49 drops before it, while y 50 goes on to the next
        // row. Below the last row's middle, or in an empty list, the result is -1.
        if (GetItemRect(row, rect) && point.y < rect.y + rect.height / 2)
            return static_cast<int>(GetItemData(row));
    }
    return -1;
}

void dxCueList::MarkPlayingStep(int slot) {
    if (slot == m_playingSlot)
        return;
    // The row marked before may have been deleted since; then there is no colour to reset.
    long old = FindRow(m_playingSlot);
    if (m_playingSlot >= 0 && old >= 0)
        SetItemBackgroundColour(old, GetBackgroundColour());
    m_playingSlot = slot;
    long row = FindRow(slot);
    if (slot >= 0 && row >= 0)
        SetItemBackgroundColour(row, wxColour(kPlayingRowRed, kPlayingRowGreen, kPlayingRowBlue));
}

std::vector<int> dxCueList::SelectedSteps() const {
    std::vector<int> slots;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        slots.push_back(static_cast<int>(GetItemData(row)));
    return slots;
}

void dxCueList::OnStepPut(int slot, const CueStep& step) {
    CueRowOrder::PutRow put = m_rows.Put(slot);
    if (put.added)
        InsertRow(put.row, slot, step);
    else
        FillRow(put.row, slot, step);
}

void dxCueList::InsertRow(long row, int slot, const CueStep& step) {
    // Slots count from 0 and step numbers from 1, so slot 0 reads "1".
    InsertItem(row, wxString::Format("%d", slot + 1));
    FillRow(row, slot, step);
}

void dxCueList::FillRow(long row, int slot, const CueStep& step) {
    SetItemData(row, slot);
    SetItem(row, kFadeColumn, TimeToText(step.fade));
    SetItem(row, kDurationColumn, TimeToText(step.duration));
    if (ShowsNotes())
        SetItem(row, m_noteColumn, NoteText(slot));
}

void dxCueList::SetNotes(const std::vector<std::string>& notesBySlot) {
    // The new column's index doubles as the sign that notes are shown, so later calls add no
    // second column.
    if (!ShowsNotes())
        m_noteColumn = AppendColumn(_("Note"), wxLIST_FORMAT_LEFT, kNoteColumnWidth);
    m_notes = notesBySlot;
    for (long row = 0; row < GetItemCount(); ++row) {
        wxString text = NoteText(static_cast<int>(GetItemData(row)));
        if (GetItemText(row, m_noteColumn) != text)
            SetItem(row, m_noteColumn, text);
    }
}

wxString dxCueList::NoteText(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(m_notes.size()))
        return wxString();
    return wxString::FromUTF8(m_notes[slot]);
}

// Only rows whose slots still hold a step come back.
void dxCueList::SetRowOrder(const std::vector<int>& slots) {
    // Rebuilding drops the selection along with the rows, so an unchanged order leaves them alone.
    if (RowSlots() == slots)
        return;
    int playing = m_playingSlot;
    // Forgetting the mark makes the call at the end colour the new row; with the old value it
    // would return at once as unchanged.
    m_playingSlot = -1;
    DeleteAllItems();
    m_rows.Reorder(slots, m_slots);
    for (int slot : m_rows.Slots())
        InsertRow(GetItemCount(), slot, m_slots.Step(slot));
    MarkPlayingStep(playing);
}

void dxCueList::OnStepDeleted(int slot) {
    // The control deletes the index m_rows gave up, which keeps the rows after it aligned in both.
    int row = m_rows.Remove(slot);
    if (row >= 0)
        DeleteItem(row);
}
