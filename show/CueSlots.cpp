/*
 * Keeps cue steps in fixed slots and reports changes to an optional observer. After construction,
 * steps change through PutStep and DeleteStep, which do the reporting; assignment and clearing are
 * built on them. An unused slot reads as kNoTime or null.
 */
#include "CueSlots.h"

namespace {
constexpr CueStep FreeStep() {
    CueStep step{kNoTime, kNoTime, {}};
    for (auto& level : step.levels)
        level = 255;
    return step;
}
} // namespace

bool CueSlots::IsFreeStep(const CueStep& step) {
    static const CueStep kFree = FreeStep();
    return step.fade == kFree.fade && step.duration == kFree.duration &&
           step.levels == kFree.levels;
}

CueSlots::CueSlots() {
    m_steps.fill(FreeStep());
}

// Copies slot by slot so that this object's own observer hears of each one; the observer of other
// is not taken over.
CueSlots& CueSlots::operator=(const CueSlots& other) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const CueStep& step = other.m_steps[slot];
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
    CueStep& step = m_steps[slot];
    step.fade = fade;
    step.duration = duration;
    step.levels = levels;
    // m_touched is one past the highest slot put since the last ClearSteps, which stops there;
    // deleting a step does not lower it.
    if (slot >= m_touched)
        m_touched = slot + 1;
    if (m_observer)
        m_observer->OnStepPut(slot, step);
}

void CueSlots::DeleteStep(int slot) {
    if (!InRange(slot))
        return;
    m_steps[slot] = FreeStep();
    if (m_observer)
        m_observer->OnStepDeleted(slot);
}

void CueSlots::ClearSteps() {
    for (int slot = 0; slot < m_touched; ++slot)
        DeleteStep(slot);
    m_touched = 0;
}

int CueSlots::NextFreeSlot() const {
    // Gaps are not filled: with only slots 0 and 2 used the result is 3, and a used last slot
    // gives -1 even if earlier ones are free.
    if (IsUsed(kSlotCount - 1))
        return -1;
    for (int slot = kSlotCount - 2; slot >= 0; --slot)
        if (IsUsed(slot))
            return slot + 1;
    return 0;
}
