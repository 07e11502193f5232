// The order in which a cuelist's steps are listed, one row per step. Rows
// are never re-sorted: a step put into a free slot gets the row of its slot
// number, or the end of a shorter list, so the order is that of insertion,
// and an undone change must put the rows back as they were. The list window
// keeps its rows by this rule, and so does a cuelist that no window lists
// yet, so that its window shows the same rows whenever it is made.
#pragma once

#include "CueSlots.h"

#include <vector>

class CueRowOrder {
public:
    // The used slots in slot order: how a cuelist is listed at first.
    explicit CueRowOrder(const CueSlots& slots);

    const std::vector<int>& Slots() const { return m_slots; }
    // The row of the slot's step, -1 when it has none.
    int RowOf(int slot) const;

    struct PutRow {
        int row;
        bool added; // a new row, inserted at row
    };
    // The row of a step put into slot, a new one when the slot had none.
    PutRow Put(int slot);
    // The row that the slot's step had, -1 when it had none.
    int Remove(int slot);
    // Rows in the order of slots, for those of them that still hold a step.
    void Reorder(const std::vector<int>& slots, const CueSlots& steps);

private:
    std::vector<int> m_slots;
};

// Keeps the row order of a cuelist that no list window shows, following
// every change of its slots as the window would.
class CueRowFollower final : public CueSlotsObserver {
public:
    explicit CueRowFollower(CueSlots& slots);
    ~CueRowFollower();
    CueRowFollower(const CueRowFollower&) = delete;
    CueRowFollower& operator=(const CueRowFollower&) = delete;

    const std::vector<int>& Slots() const { return m_order.Slots(); }
    void Reorder(const std::vector<int>& slots) { m_order.Reorder(slots, m_slots); }

private:
    void OnStepPut(int slot, const CueStep&) override { m_order.Put(slot); }
    void OnStepDeleted(int slot) override { m_order.Remove(slot); }

    CueSlots& m_slots;
    CueRowOrder m_order;
};
