#include "CueList.h"

#include "StepTimeText.h"

#include <algorithm>

namespace {
enum Column { kNumberColumn, kFadeColumn, kDurationColumn };
} // namespace

dxCueList::dxCueList(wxWindow* parent, wxWindowID id, CueSlots& slots, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style), m_slots(slots) {
    AppendColumn("Nr", wxLIST_FORMAT_LEFT, 80);
    AppendColumn("X-Fade", wxLIST_FORMAT_LEFT, 100);
    AppendColumn("Duration", wxLIST_FORMAT_LEFT, 100);
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (m_slots.IsUsed(slot))
            OnStepPut(slot, m_slots.Step(slot));
    m_slots.SetObserver(this);
}

dxCueList::~dxCueList() {
    m_slots.SetObserver(nullptr);
}

int dxCueList::SelectedStep() const {
    long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row < 0 ? -1 : static_cast<int>(GetItemData(row));
}

// Rows are never re-sorted: a new row goes to the position of its slot
// number, or to the end of a shorter list, so the order is that of insertion.
void dxCueList::OnStepPut(int slot, const CueStep& step) {
    long row = FindRow(slot);
    if (row < 0) {
        long position = std::min<long>(slot, GetItemCount());
        row = InsertItem(position, wxString::Format("%d", slot + 1));
    }
    FillRow(row, slot, step);
}

void dxCueList::FillRow(long row, int slot, const CueStep& step) {
    SetItemData(row, slot);
    SetItem(row, kFadeColumn, TimeToText(step.fade));
    SetItem(row, kDurationColumn, TimeToText(step.duration));
}

void dxCueList::SelectStep(int slot) {
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        SetItemState(row, 0, wxLIST_STATE_SELECTED);
    long row = slot < 0 ? -1 : FindRow(slot);
    if (row >= 0)
        SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

std::vector<int> dxCueList::RowSlots() const {
    std::vector<int> slots;
    for (long row = 0; row < GetItemCount(); ++row)
        slots.push_back(static_cast<int>(GetItemData(row)));
    return slots;
}

// Only rows whose slots still hold a step come back.
void dxCueList::SetRowOrder(const std::vector<int>& slots) {
    if (RowSlots() == slots)
        return;
    DeleteAllItems();
    for (int slot : slots) {
        if (!CueSlots::InRange(slot) || CueSlots::IsFreeStep(m_slots.Step(slot)))
            continue;
        long row = InsertItem(GetItemCount(), wxString::Format("%d", slot + 1));
        FillRow(row, slot, m_slots.Step(slot));
    }
}

void dxCueList::OnStepDeleted(int slot) {
    long row = FindRow(slot);
    if (row >= 0)
        DeleteItem(row);
}
