// Value types shared by every part of the show: channel levels, step times
// and one step of a cuelist.
#pragma once

#include <array>
#include <cstdint>

constexpr int kChannelCount = 512;
constexpr int kCueListCount = 30;
constexpr int kSlotCount = 100;

// One level per DMX channel; index 0 is channel 1. 0 is off, 255 is full.
using DmxLevels = std::array<std::uint8_t, kChannelCount>;

// The fine-channel table: one signed byte per channel holding the distance to
// its fine channel, or kFineMarker on the fine channel itself.
using Mask16Table = std::array<std::int8_t, kChannelCount>;
constexpr std::int8_t kFineMarker = -128;

// Milliseconds; the three negative values below are codes, not times.
using StepTime = std::int32_t;
constexpr StepTime kNoTime = -1;
constexpr StepTime kStopTime = -2;
constexpr StepTime kOffTime = -3;

struct CueStep {
    StepTime fade;
    StepTime duration;
    DmxLevels levels;
};
