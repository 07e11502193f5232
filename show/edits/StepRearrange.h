// Rearranging the steps of a cuelist as a programmer does on a desk: insert
// steps between others, take steps out, move them up or down. The steps
// after the place of change move with it, so the cuelist keeps its order and
// grows no gaps. Every change goes through PutStep and DeleteStep, so the
// views that follow the slots follow these too.
#pragma once

#include "CueSlots.h"

#include <vector>

enum class RearrangeResult {
    Done,
    // The steps after the place would be pushed past the last slot.
    TooManySteps,
    // A slot named is free, or nothing was named.
    NoSuchStep,
    // The steps are already at the start or end of the cuelist.
    AtTheEnd,
};

// The used slots, in order.
std::vector<int> UsedSlots(const CueSlots& cueList);

// Puts steps into the slots from at on, and the steps that stood from there
// on after them. at is a slot, or -1 for after the last used slot. Refused,
// with nothing changed, when a used slot would be pushed past slot 100.
RearrangeResult InsertSteps(CueSlots& cueList, int at, const std::vector<CueStep>& steps);

// Takes the steps of the given slots out and moves the later steps up into
// their places.
RearrangeResult RemoveSteps(CueSlots& cueList, std::vector<int> slots);

// Moves the steps of the given slots one place up (by -1) or down (by +1),
// past the step next to the group; slots then names where they stand.
RearrangeResult MoveSteps(CueSlots& cueList, std::vector<int>& slots, int by);
