// Which channels differ between two frames of levels, as one bit per channel,
// so that an encoder can find changed and unchanged stretches without
// comparing a byte at a time.
#pragma once

#include "ShowTypes.h"

#include <array>
#include <cstdint>

// Bit j % 64 of word j / 64 stands for channel index j. The extra last word
// is always zero, so a 64-bit window may start at any channel.
using ChannelMask = std::array<std::uint64_t, kChannelCount / 64 + 1>;

void FindChangedChannels(const std::uint8_t* levels, const std::uint8_t* reference,
                         ChannelMask& changed);

// The same without vector instructions: what processors without them use,
// kept apart so that it can be checked on every processor.
void FindChangedChannelsPortable(const std::uint8_t* levels, const std::uint8_t* reference,
                                 ChannelMask& changed);

// The bits of changed from channel index j on, channel j in bit 0.
inline std::uint64_t ChangedFrom(const ChannelMask& changed, int j) {
    const int word = j >> 6, bit = j & 63;
    return bit ? changed[word] >> bit | changed[word + 1] << (64 - bit) : changed[word];
}
