/*
 * Finds the steps stored behind a cuelist's first free slot, words them for the user, and builds
 * the edit that closes the gaps. Nothing here changes the show; the caller applies the edit.
 */
#include "StepGaps.h"

namespace {

// Gives kSlotCount for a full cuelist, which leaves the callers' loops nothing to visit.
int FirstFreeSlot(const CueSlots& cueList) {
    int slot = 0;
    while (slot < kSlotCount && cueList.IsUsed(slot))
        ++slot;
    return slot;
}

} // namespace

std::vector<UnwrittenSteps> FindUnwrittenSteps(const Show& show) {
    std::vector<UnwrittenSteps> found;
    for (int c = 0; c < kCueListCount; ++c) {
        const CueSlots& cueList = show.m_cueLists[c];
        UnwrittenSteps steps{c, {}};
        for (int slot = FirstFreeSlot(cueList) + 1; slot < kSlotCount; ++slot)
            if (cueList.IsUsed(slot))
                steps.slots.push_back(slot);
        if (!steps.slots.empty())
            found.push_back(std::move(steps));
    }
    return found;
}

std::string DescribeUnwrittenSteps(const UnwrittenSteps& steps) {
    std::string text = "cuelist " + std::to_string(steps.cueList + 1) +
                       (steps.slots.size() == 1 ? ": step " : ": steps ");
    for (std::size_t i = 0; i < steps.slots.size(); ++i) {
        if (i > 0)
            text += i + 1 == steps.slots.size() ? " and " : ", ";
        text += std::to_string(steps.slots[i] + 1);
    }
    return text;
}

ShowEdit CloseGaps(const Show& show) {
    ShowEdit edit;
    for (const UnwrittenSteps& steps : FindUnwrittenSteps(show)) {
        const CueSlots& cueList = show.m_cueLists[steps.cueList];
        int target = FirstFreeSlot(cueList);
        // With slots 0, 1, 3 and 5 used, step 3 goes to slot 2 and step 5 to slot 3. The steps are
        // read from the unchanged show, so a slot already given a new step still yields its old
        // one.
        for (int slot = target; slot < kSlotCount; ++slot) {
            if (!cueList.IsUsed(slot))
                continue;
            edit.ChangeSlot(show, steps.cueList, target++, cueList.Step(slot));
        }
        // Frees the slots behind the moved steps, which would otherwise remain as duplicates.
        for (; target < kSlotCount; ++target)
            edit.ChangeSlot(show, steps.cueList, target, ShowEdit::FreeStep());
    }
    return edit;
}
