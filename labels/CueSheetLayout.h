// A printed cue sheet laid out once for every way of printing it
// (CueSheetPages.h): rv860ze-tool sheet and the editor's printout draw the
// very same pages. One section per cuelist with steps; each step's number,
// note, crossfade, duration and the time into the run it starts at, and
// the fixtures it lights.
#pragma once

#include "CueSheetPages.h"
#include "Show.h"
#include "ShowLabels.h"

#include <string>

// title names the show on every page (its file name, say).
CueSheet LayOutCueSheet(const Show& show, const ShowLabels& labels, const std::string& title,
                        SheetPaper paper);

// What a step's levels come to, by fixture: "Par 1: Red 100%, Green 50%;
// ch 17-20 30%". Channels at 0 are left out; a 16-bit value is one level.
std::string StepLevelsText(const DmxLevels& levels, const Patch& patch);
