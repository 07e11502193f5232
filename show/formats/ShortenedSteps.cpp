/*
 * Finds the steps whose fade or duration is too long for the show image and words them for the
 * user. One time test decides what counts, the search applies it to each used slot, and the text
 * groups the steps by cuelist, relying on the search's order.
 */
#include "ShortenedSteps.h"

namespace {
// Version 255 images store STOP as this duration; writing it back gives
// the STOP code again, which is what the user had.
constexpr StepTime kOldStopDuration = 6553400;

// The image drops anything under a tenth, so 6553299 becomes 6553200 without counting as
// shortened; 6553300 is the first time that does.
constexpr StepTime kLongestTimeWithTenths = kLongestImageTime + 99;
} // namespace

bool ImageShortensTime(StepTime t) {
    return t > kLongestTimeWithTenths && t != kOldStopDuration;
}

StepTime TimeInImage(StepTime t) {
    return ImageShortensTime(t) ? kLongestImageTime : t;
}

std::vector<StepPlace> ShortenedSteps(const Show& show) {
    std::vector<StepPlace> steps;
    for (int list = 0; list < kCueListCount; ++list) {
        const CueSlots& slots = show.m_cueLists[list];
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (slots.IsUsed(slot) && (ImageShortensTime(slots.GetFade(slot)) ||
                                       ImageShortensTime(slots.GetDuration(slot))))
                steps.push_back({list, slot});
    }
    return steps;
}

std::string ShortenedStepsText(const std::vector<StepPlace>& steps) {
    std::string text;
    for (size_t i = 0; i < steps.size(); ++i) {
        // Steps of one cuelist must be adjacent: {0,4}, {1,2}, {1,6} gives "Cuelist 1: step 5",
        // then "Cuelist 2: steps 3, 7".
        bool firstOfList = i == 0 || steps[i - 1].cueList != steps[i].cueList;
        bool lastOfList = i + 1 == steps.size() || steps[i + 1].cueList != steps[i].cueList;
        if (firstOfList) {
            if (!text.empty())
                text += '\n';
            text += "Cuelist " + std::to_string(steps[i].cueList + 1) + ": step";
            text += lastOfList ? " " : "s ";
        } else {
            text += ", ";
        }
        text += std::to_string(steps[i].slot + 1);
    }
    return text;
}
