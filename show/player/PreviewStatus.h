// The preview's line in the status bar: the step playing, how far its
// crossfade has run and the time left until the next step.
#pragma once

#include "CuePreview.h"

#include <string>

// "Step 3, fade 45%, 2.1s left"; "Paused: " before it while paused; "Ended
// after step 8" once a playback has run to its end; empty after a stop.
std::string PreviewStatusText(PreviewState state, const PreviewPosition& position);
