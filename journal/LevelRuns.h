// 512 levels in few bytes: run-length coded the PackBits way (a count byte
// 0..127 is followed by that many plus one literal bytes; 129..255 repeats
// the next byte 257 minus the count times). A recorded step is mostly runs of
// 0 and 255, and a changed step, coded against the step it replaces, mostly
// a run of unchanged channels.
#pragma once

#include "JournalBytes.h"
#include "ShowTypes.h"

// levels XOR base, run-length coded.
void WriteLevelRuns(ByteWriter& out, const DmxLevels& levels, const DmxLevels& base);
// False when the runs are malformed or do not make exactly 512 levels.
bool ReadLevelRuns(ByteReader& in, const DmxLevels& base, DmxLevels& levels);

// The fine-channel table is coded the same way, byte for byte.
void WriteLevelRuns(ByteWriter& out, const Mask16Table& table, const Mask16Table& base);
bool ReadLevelRuns(ByteReader& in, const Mask16Table& base, Mask16Table& table);
