/*
 * Checks how typed channel offsets become a table of bytes, in which a channel keeps its offset
 * and the channel it points at gets kFineMarker, and how that marker is shown. Offsets are limited
 * to -127..127 before the target is worked out, and a target outside the table is not marked.
 */
#include "FineChannels.h"

#include <gtest/gtest.h>
#include <map>

namespace {

struct FineCase {
    const char* name;
    std::map<int, int> offsets;  // channel (1-based) -> offset typed
    std::map<int, int> expected; // table index -> byte; all others 0
};

TEST(FineChannels, MarksTheChannelsOffsetsPointAt) {
    // In the chained case channel 1 marks index 1, which replaces channel 2's own offset, so index
    // 2 stays 0.
    const FineCase cases[] = {
        {"nothing", {}, {}},
        {"after", {{10, 1}}, {{9, 1}, {10, kFineMarker}}},
        {"before", {{20, -1}}, {{19, -1}, {18, kFineMarker}}},
        {"chained offsets lose the later one", {{1, 1}, {2, 1}}, {{0, 1}, {1, kFineMarker}}},
        {"outside the table", {{512, 1}, {1, -1}}, {{511, 1}, {0, -1}}},
        {"limited to 127",
         {{1, 300}, {400, -300}},
         {{0, 127}, {127, kFineMarker}, {399, -127}, {272, kFineMarker}}},
    };
    for (const FineCase& c : cases) {
        std::array<int, kChannelCount> offsets{};
        for (auto [channel, offset] : c.offsets)
            offsets[channel - 1] = offset;
        Mask16Table table;
        table.fill(5); // whatever was there before is replaced
        AssignFineChannels(offsets, table);
        for (int i = 0; i < kChannelCount; ++i) {
            auto found = c.expected.find(i);
            EXPECT_EQ(table[i], found == c.expected.end() ? 0 : found->second)
                << c.name << " index " << i;
        }
    }
}

TEST(FineChannels, MarkerShowsAsZero) {
    EXPECT_EQ(ShownOffset(kFineMarker), 0);
    // The lowest offset the limit allows must not be taken for the marker.
    EXPECT_EQ(ShownOffset(-127), -127);
    EXPECT_EQ(ShownOffset(3), 3);
}

} // namespace
