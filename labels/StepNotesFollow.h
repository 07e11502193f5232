// Step notes belong to steps, not to slots: when steps are inserted, taken
// out or moved (StepRearrange.h), their notes go where the steps go. Each
// call takes the cuelist as it was before the rearrangement and does to
// the notes what the same call does to the steps, refusals included.
#pragma once

#include "CueSlots.h"
#include "ShowLabels.h"

#include <string>
#include <vector>

// notes are those of the inserted steps, one per step, empty for none.
void InsertStepNotes(ShowLabels& labels, int cueList, const CueSlots& before, int at,
                     const std::vector<std::string>& notes);
void RemoveStepNotes(ShowLabels& labels, int cueList, const CueSlots& before,
                     const std::vector<int>& slots);
void MoveStepNotes(ShowLabels& labels, int cueList, const CueSlots& before, std::vector<int> slots,
                   int by);
