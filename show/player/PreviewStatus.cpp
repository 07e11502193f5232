/*
 * Builds one line of text from a playback's state and position alone, keeping nothing between
 * calls.
 */
#include "PreviewStatus.h"

#include "StepTimeText.h"

#include <algorithm>

std::string PreviewStatusText(PreviewState state, const PreviewPosition& position) {
    // Has to come before the next test, which returns an empty text for every stopped state.
    if (state == PreviewState::Stopped && position.endedAfterSlot >= 0)
        return "Ended after step " + std::to_string(position.endedAfterSlot + 1);
    if (state == PreviewState::Stopped || position.slot < 0)
        return "";
    // Time left is shown to the tenth below, as step times are.
    StepTime left =
        static_cast<StepTime>(std::min<std::int64_t>(position.stepTimeLeft, 0x7FFFFFFF));
    // Slots count from 0 but steps are shown from 1, so slot 2 reads "Step 3".
    return std::string(state == PreviewState::Paused ? "Paused: " : "") + "Step " +
           std::to_string(position.slot + 1) + ", fade " + std::to_string(position.fadePercent) +
           "%, " + TimeToText(left) + " left";
}
