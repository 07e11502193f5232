// The fine-channel table: each channel holds the signed distance to its fine
// channel, and the fine channel holds the marker.
#pragma once

#include "ShowTypes.h"

#include <array>

// Writes the offsets (limited to -127..127) into table, then marks every
// channel an offset points at, in ascending channel order: a marker written
// ahead of the scan overwrites that channel's own offset before it is read.
void AssignFineChannels(const std::array<int, kChannelCount>& offsets, Mask16Table& table);

// The offset a channel's control shows: its byte, or 0 on a fine channel.
int ShownOffset(std::int8_t entry);
