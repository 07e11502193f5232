/*
 * Boils a show down to a few values that can be compared for equality, taking the step counts from
 * the cuelists and the presence of the special sets from the show's own rules.
 */
#include "ShowSummary.h"

namespace {

// A step behind a gap is not counted: with slots 0, 1 and 3 used the result is 2.
int LeadingSteps(const CueSlots& cueList) {
    int count = 0;
    while (count < kSlotCount && cueList.GetFade(count) != kNoTime)
        ++count;
    return count;
}

} // namespace

bool ShowSummary::operator==(const ShowSummary& other) const {
    return steps == other.steps && preheat == other.preheat && mask == other.mask &&
           mask16 == other.mask16 && operatingMode == other.operatingMode &&
           operationMode == other.operationMode && mergeMode == other.mergeMode &&
           upDownPlayback == other.upDownPlayback;
}

ShowSummary SummariseShow(const Show& show) {
    ShowSummary summary{};
    for (int c = 0; c < kCueListCount; ++c)
        summary.steps[c] = LeadingSteps(show.m_cueLists[c]);
    summary.preheat = show.GetPreheat() != nullptr;
    // The flag decides, since Reset leaves old levels in m_mask.
    summary.mask = show.m_settings.maskPresent != 0;
    summary.mask16 = show.GetMask16() != nullptr;
    const DeviceSettings& s = show.m_settings;
    summary.operatingMode = s.operatingMode;
    summary.operationMode = s.operationMode;
    summary.mergeMode = s.mergeMode;
    summary.upDownPlayback = s.upDownPlayback;
    return summary;
}
