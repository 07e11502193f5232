// Steps a show image would leave out: the image takes a cuelist's steps
// from slot 0 up to the first free slot, so a step stored after a free slot
// (after a step was deleted, or recorded further down) is not written.
#pragma once

#include "ShowEdit.h"

#include <string>
#include <vector>

struct UnwrittenSteps {
    int cueList;            // 0-based
    std::vector<int> slots; // 0-based, increasing
};

// Only the cuelists that have such steps, in order.
std::vector<UnwrittenSteps> FindUnwrittenSteps(const Show& show);

// "cuelist 2: steps 4, 5 and 9", numbered as the user sees them.
std::string DescribeUnwrittenSteps(const UnwrittenSteps& steps);

// Moves every cuelist's stored steps up over its free slots, keeping their
// order; empty when there is no gap.
ShowEdit CloseGaps(const Show& show);
