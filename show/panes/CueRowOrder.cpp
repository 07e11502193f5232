/*
 * Maintains the list of slots behind the rows of a cuelist, where a position in m_slots is a row
 * number. CueRowFollower takes the order from the used slots, then registers as observer so that
 * later puts and deletes update it.
 */
#include "CueRowOrder.h"

#include <algorithm>

CueRowOrder::CueRowOrder(const CueSlots& slots) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (slots.IsUsed(slot))
            m_slots.push_back(slot);
}

int CueRowOrder::RowOf(int slot) const {
    auto found = std::find(m_slots.begin(), m_slots.end(), slot);
    return found == m_slots.end() ? -1 : static_cast<int>(found - m_slots.begin());
}

CueRowOrder::PutRow CueRowOrder::Put(int slot) {
    int row = RowOf(slot);
    if (row >= 0)
        return {row, false};
    // With rows for slots 0 and 5, slot 3 gets row min(3, 2) = 2, after slot 5.
    row = std::min(slot, static_cast<int>(m_slots.size()));
    m_slots.insert(m_slots.begin() + row, slot);
    return {row, true};
}

int CueRowOrder::Remove(int slot) {
    int row = RowOf(slot);
    if (row >= 0)
        m_slots.erase(m_slots.begin() + row);
    return row;
}

void CueRowOrder::Reorder(const std::vector<int>& slots, const CueSlots& steps) {
    m_slots.clear();
    for (int slot : slots)
        if (CueSlots::InRange(slot) && !CueSlots::IsFreeStep(steps.Step(slot)))
            m_slots.push_back(slot);
}

CueRowFollower::CueRowFollower(CueSlots& slots) : m_slots(slots), m_order(slots) {
    m_slots.SetObserver(this);
}

// Unregisters so that the cuelist, which must outlive the follower, keeps no dangling pointer.
CueRowFollower::~CueRowFollower() {
    m_slots.SetObserver(nullptr);
}
