/*
 * Keeps a cuelist's steps in an array of which only the slots below m_touched hold written data;
 * readers treat the rest as free. PutStep raises that bound and ClearSteps returns it to zero.
 * Assignment and clearing go through PutStep and DeleteStep, so the observer hears of their
 * changes too, after the slot has been written.
 */
#include "CueSlots.h"

#include <algorithm>

namespace {
constexpr CueStep MakeFreeStep() {
    CueStep step{kNoTime, kNoTime, {}};
    for (auto& level : step.levels)
        level = 255;
    return step;
}
} // namespace

const CueStep& CueSlots::FreeStep() {
    static constexpr CueStep kFree = MakeFreeStep();
    return kFree;
}

bool CueSlots::IsFreeStep(const CueStep& step) {
    const CueStep& free = FreeStep();
    return step.fade == free.fade && step.duration == free.duration && step.levels == free.levels;
}

CueSlots::CueSlots(const CueSlots& other) : m_touched(other.m_touched) {
    std::copy(other.m_steps.begin(), other.m_steps.begin() + m_touched, m_steps.begin());
}

// This list keeps its own observer, which is told about all 100 slots, with a deletion even for a
// slot that was already free.
CueSlots& CueSlots::operator=(const CueSlots& other) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const CueStep& step = other.Step(slot);
        if (step.fade == kNoTime)
            DeleteStep(slot);
        else
            PutStep(slot, step.fade, step.duration, step.levels);
    }
    return *this;
}

StepTime CueSlots::GetFade(int slot) const {
    return IsUsed(slot) ? m_steps[slot].fade : kNoTime;
}

StepTime CueSlots::GetDuration(int slot) const {
    return IsUsed(slot) ? m_steps[slot].duration : kNoTime;
}

const DmxLevels* CueSlots::GetLevels(int slot) const {
    return IsUsed(slot) ? &m_steps[slot].levels : nullptr;
}

void CueSlots::PutStep(int slot, StepTime fade, StepTime duration, const DmxLevels& levels) {
    if (!InRange(slot))
        return;
    // Putting into slot 5 of an empty list first frees slots 0 to 5, so no unwritten slot ends up
    // below m_touched.
    for (; m_touched <= slot; ++m_touched)
        m_steps[m_touched] = FreeStep();
    CueStep& step = m_steps[slot];
    step.fade = fade;
    step.duration = duration;
    step.levels = levels;
    if (m_observer)
        m_observer->OnStepPut(slot, step);
}

void CueSlots::DeleteStep(int slot) {
    if (!InRange(slot))
        return;
    if (slot < m_touched)
        m_steps[slot] = FreeStep();
    if (m_observer)
        m_observer->OnStepDeleted(slot);
}

void CueSlots::ClearSteps() {
    for (int slot = 0; slot < m_touched; ++slot)
        DeleteStep(slot);
    m_touched = 0;
}

// Gaps are passed over: with slots 0 and 4 used the result is 5, not 1.
int CueSlots::NextFreeSlot() const {
    if (IsUsed(kSlotCount - 1))
        return -1;
    for (int slot = kSlotCount - 2; slot >= 0; --slot)
        if (IsUsed(slot))
            return slot + 1;
    return 0;
}
