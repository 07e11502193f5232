// Step times as the user reads and types them: "1.5s", "2:30", "1h02:03",
// and the codes "-", "STOP", "OFF".
#pragma once

#include "ShowTypes.h"

#include <optional>
#include <string>

std::string TimeToText(StepTime t);

// kNoTime when the text is not a valid time (so "-" itself is refused).
// Accepts everything TimeToText writes, "STOP" and "OFF", and the typed forms
// "00.0", "00:00" and "00h00m00".
StepTime TextToTime(const std::string& text);

// What a time field in a dialog holds: TextToTime's forms, and the codes
// typed in any case, "-" included; nothing for an empty or malformed text.
std::optional<StepTime> ReadTimeField(const std::string& text);

// Whether a letter belongs in the text of a time field: the hour, minute and
// second marks, or one more letter of "STOP" or "OFF" (any case) when text,
// the field's text with the letter in it, still begins one of them.
bool IsTimeFieldLetter(char letter, const std::string& text);
