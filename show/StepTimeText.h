// Step times as the user reads and types them: "1.5s", "2:30", "1h02:03",
// and the codes "-", "STOP", "OFF".
#pragma once

#include "ShowTypes.h"

#include <string>

std::string TimeToText(StepTime t);

// kNoTime when the text is not a valid time (so "-" itself is refused).
// Accepts everything TimeToText writes, "STOP" and "OFF", and the typed forms
// "00.0", "00:00" and "00h00m00".
StepTime TextToTime(const std::string& text);
