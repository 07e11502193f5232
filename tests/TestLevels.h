// The level sets the tests build their shows and panes from.
#pragma once

#include "ShowTypes.h"

#include <cstdint>

// Every channel at one level.
inline DmxLevels Levels(std::uint8_t level) {
    DmxLevels levels;
    levels.fill(level);
    return levels;
}
