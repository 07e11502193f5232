// One change to a show, kept as the parts it changed, before and after: a
// recorded step costs two steps' worth, not a copy of the whole show. An
// undo history holds these; Apply and Revert set values, so either may run
// any number of times.
#pragma once

#include "Show.h"

#include <cstddef>
#include <memory>
#include <vector>

// The parts of a show outside its cuelists, small enough to copy around an
// operation and compare afterwards.
struct ShowParts {
    DeviceSettings settings;
    DmxLevels preheat;
    DmxLevels mask;
    Mask16Table mask16;

    static ShowParts Of(const Show& show);
};

class ShowEdit {
public:
    struct SlotChange {
        int cueList;
        int slot;
        CueStep before;
        CueStep after;
    };

    // The slot will hold after; a free step (see FreeStep) frees it.
    void ChangeSlot(const Show& show, int cueList, int slot, const CueStep& after);
    // The slot held before and holds after, for a change already made.
    void ChangeSlot(int cueList, int slot, const CueStep& before, const CueStep& after);
    // Keeps the parts that differ between before and after.
    void ChangeParts(const ShowParts& before, const ShowParts& after);
    // Everything that differs between two shows.
    static ShowEdit Between(const Show& before, const Show& after);

    bool Empty() const { return m_slots.empty() && !m_parts; }
    void Apply(Show& show) const;
    void Revert(Show& show) const;

    // The cuelists whose slots change, in increasing order.
    std::vector<int> CueLists() const;
    bool ChangesSettings() const;
    // Heap and object bytes this edit holds.
    std::size_t Bytes() const;

    // What the edit holds, for writing it down: the slots in the order they
    // were changed, and the parts (null for both when they stay).
    const std::vector<SlotChange>& Slots() const { return m_slots; }
    const ShowParts* PartsBefore() const { return m_parts ? &m_parts->before : nullptr; }
    const ShowParts* PartsAfter() const { return m_parts ? &m_parts->after : nullptr; }

    static CueStep FreeStep();

private:
    void Put(Show& show, bool forward) const;

    std::vector<SlotChange> m_slots;
    // Kept whole when any part differs: parts edits are rare, and a settings
    // change also moves the mask's presence flag. On the heap, so that the
    // many edits of steps alone do not carry its room.
    struct PartsChange {
        ShowParts before;
        ShowParts after;
    };
    std::unique_ptr<PartsChange> m_parts;
};
