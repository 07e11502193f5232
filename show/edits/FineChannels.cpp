/*
 * Turns per-channel offsets into the fine-channel table and reads its entries back for display.
 */
#include "FineChannels.h"

#include <algorithm>

void AssignFineChannels(const std::array<int, kChannelCount>& offsets, Mask16Table& table) {
    for (int i = 0; i < kChannelCount; ++i)
        table[i] = static_cast<std::int8_t>(std::clamp(offsets[i], -127, 127));
    for (int i = 0; i < kChannelCount; ++i) {
        int offset = table[i];
        if (offset == 0 || offset == kFineMarker)
            continue;
        // With offsets 1 on channels 0 and 1, channel 1 becomes a marker and channel 2 stays
        // unmarked. A target outside the table marks nothing.
        int target = i + offset;
        if (target >= 0 && target < kChannelCount)
            table[target] = kFineMarker;
    }
}

int ShownOffset(std::int8_t entry) {
    return entry == kFineMarker ? 0 : entry;
}
