// A show in a few figures: the steps of each cuelist, which special sets it
// holds and its mode settings, as a short report of a show file lists them.
#pragma once

#include "Show.h"

#include <array>
#include <cstdint>

struct ShowSummary {
    // The used slots from slot 1 up to the first free one: the steps a
    // save writes.
    std::array<int, kCueListCount> steps;
    bool preheat;
    bool mask;
    bool mask16;
    std::uint8_t operatingMode;
    std::uint8_t operationMode;
    std::uint8_t mergeMode;
    std::uint8_t upDownPlayback;

    bool operator==(const ShowSummary& other) const;
    bool operator!=(const ShowSummary& other) const { return !(*this == other); }
};

ShowSummary SummariseShow(const Show& show);
