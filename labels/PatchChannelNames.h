// What the patch calls each DMX channel it gives to a fixture, for a legend
// or a tooltip: "Par 1 Red", the fixture's name and its type's name for the
// channel.
#pragma once

#include "Patch.h"

#include <map>
#include <string>

// By DMX channel (1..512); channels no fixture has are left out.
std::map<int, std::string> PatchChannelNames(const Patch& patch);
