#include "StepRearrange.h"

#include <algorithm>

namespace {

// The cuelist from slot from on, free slots included, as stored.
std::vector<CueStep> Tail(const CueSlots& cueList, int from) {
    std::vector<CueStep> tail;
    for (int slot = from; slot < kSlotCount; ++slot)
        tail.push_back(cueList.Step(slot));
    return tail;
}

void FreeSlot(CueSlots& cueList, int slot) {
    if (cueList.IsUsed(slot))
        cueList.DeleteStep(slot);
}

// A step whose crossfade marks it free frees the slot.
void WriteSlot(CueSlots& cueList, int slot, const CueStep& step) {
    if (step.fade == kNoTime)
        FreeSlot(cueList, slot);
    else
        cueList.PutStep(slot, step.fade, step.duration, step.levels);
}

// Writes steps into the slots from from on and frees the slots after them.
void WriteFrom(CueSlots& cueList, int from, const std::vector<CueStep>& steps) {
    for (int slot = from; slot < kSlotCount; ++slot) {
        std::size_t i = static_cast<std::size_t>(slot - from);
        if (i < steps.size())
            WriteSlot(cueList, slot, steps[i]);
        else
            FreeSlot(cueList, slot);
    }
}

// The last used slot plus one; 0 for an empty cuelist.
int EndOfSteps(const CueSlots& cueList) {
    int end = kSlotCount;
    while (end > 0 && !cueList.IsUsed(end - 1))
        --end;
    return end;
}

bool AllUsed(const CueSlots& cueList, const std::vector<int>& slots) {
    return !slots.empty() &&
           std::all_of(slots.begin(), slots.end(), [&](int slot) { return cueList.IsUsed(slot); });
}

} // namespace

std::vector<int> UsedSlots(const CueSlots& cueList) {
    std::vector<int> slots;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (cueList.IsUsed(slot))
            slots.push_back(slot);
    return slots;
}

RearrangeResult InsertSteps(CueSlots& cueList, int at, const std::vector<CueStep>& steps) {
    int end = EndOfSteps(cueList);
    if (at < 0 || at > end)
        at = end;
    if (steps.empty())
        return RearrangeResult::NoSuchStep;
    if (end + static_cast<int>(steps.size()) > kSlotCount)
        return RearrangeResult::TooManySteps;
    std::vector<CueStep> tail = steps;
    std::vector<CueStep> after = Tail(cueList, at);
    tail.insert(tail.end(), after.begin(), after.begin() + (end - at));
    WriteFrom(cueList, at, tail);
    return RearrangeResult::Done;
}

RearrangeResult RemoveSteps(CueSlots& cueList, std::vector<int> slots) {
    if (!AllUsed(cueList, slots))
        return RearrangeResult::NoSuchStep;
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    std::vector<CueStep> kept;
    for (int slot = slots.front(); slot < kSlotCount; ++slot)
        if (!std::binary_search(slots.begin(), slots.end(), slot))
            kept.push_back(cueList.Step(slot));
    WriteFrom(cueList, slots.front(), kept);
    return RearrangeResult::Done;
}

RearrangeResult MoveSteps(CueSlots& cueList, std::vector<int>& slots, int by) {
    if (!AllUsed(cueList, slots) || (by != -1 && by != 1))
        return RearrangeResult::NoSuchStep;
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    if (slots.front() + by < 0 || slots.back() + by >= EndOfSteps(cueList))
        return RearrangeResult::AtTheEnd;
    // Each step trades places with its neighbour; taken from the side it
    // moves to, a neighbour that was itself selected has already moved on.
    if (by > 0)
        std::reverse(slots.begin(), slots.end());
    for (int& slot : slots) {
        std::vector<CueStep> pair = {cueList.Step(slot + by), cueList.Step(slot)};
        WriteSlot(cueList, slot, pair[0]);
        WriteSlot(cueList, slot + by, pair[1]);
        slot += by;
    }
    std::sort(slots.begin(), slots.end());
    return RearrangeResult::Done;
}
