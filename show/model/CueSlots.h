// The 100 step slots of one cuelist. A slot is free exactly when its
// crossfade is kNoTime; a free slot holds kNoTime twice and all levels 255.
// Views that list the steps register as an observer and follow every change.
#pragma once

#include "ShowTypes.h"

#include <array>

class CueSlotsObserver {
public:
    virtual void OnStepPut(int slot, const CueStep& step) = 0;
    virtual void OnStepDeleted(int slot) = 0;

protected:
    ~CueSlotsObserver() = default;
};

class CueSlots {
public:
    CueSlots() = default;
    // Slots move with the show; the observer belongs to one window and stays.
    CueSlots(const CueSlots& other);
    CueSlots& operator=(const CueSlots& other);

    void SetObserver(CueSlotsObserver* observer) { m_observer = observer; }

    static bool InRange(int slot) { return slot >= 0 && slot < kSlotCount; }
    bool IsUsed(int slot) const {
        return InRange(slot) && slot < m_touched && m_steps[slot].fade != kNoTime;
    }

    // kNoTime / nullptr for a slot that is free or out of range.
    StepTime GetFade(int slot) const;
    StepTime GetDuration(int slot) const;
    const DmxLevels* GetLevels(int slot) const;

    // Out-of-range slots are ignored by all three.
    void PutStep(int slot, StepTime fade, StepTime duration, const DmxLevels& levels);
    void DeleteStep(int slot);
    void ClearSteps();

    // The slot as stored, free or not; slot must be in range.
    const CueStep& Step(int slot) const { return slot < m_touched ? m_steps[slot] : FreeStep(); }
    static bool IsFreeStep(const CueStep& step);

    // The slot after the last used one; 0 when all are free; -1 when slot 99 is used.
    int NextFreeSlot() const;

private:
    static const CueStep& FreeStep();

    // Only the slots below m_touched are kept in memory; the others have not
    // been written since the list was made or cleared and are free. So a new
    // list costs nothing to make and clearing stops there: a show holds
    // 3,000 slots, 1.5 MB, most of them free. The count comes first, so it
    // shares its memory page with the first slots.
    int m_touched = 0;
    CueSlotsObserver* m_observer = nullptr;
    std::array<CueStep, kSlotCount> m_steps;
};
