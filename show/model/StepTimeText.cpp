/*
 * Converts step times between milliseconds and text. TextToTime is the strict parser, and
 * ReadTimeField wraps it for dialogs by handling empty text and the codes in any case first.
 * IsTimeFieldLetter judges single letters while the text is still being typed.
 */
#include "StepTimeText.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

std::string TimeToText(StepTime t) {
    switch (t) {
    case kNoTime:
        return "-";
    case kStopTime:
        return "STOP";
    case kOffTime:
        return "OFF";
    case 0:
        return "0s";
    default:
        break;
    }
    auto ms = static_cast<std::uint32_t>(t);
    char text[32];
    // Whatever is finer than the form shows is cut off, not rounded: 1990 ms gives "1.9s" and
    // 90500 ms gives "1:30".
    if (ms < 60000)
        std::snprintf(text, sizeof text, "%u.%1us", ms / 1000, ms % 1000 / 100);
    else if (ms < 3600000)
        std::snprintf(text, sizeof text, "%u:%02u", ms / 60000, ms % 60000 / 1000);
    else
        std::snprintf(text, sizeof text, "%uh%02u:%02u", ms / 3600000, ms % 3600000 / 60000,
                      ms % 60000 / 1000);
    return text;
}

// Digits gather in the current field, seconds at first, and a separator shows what they really
// were. In "1h02:03" the 1 starts as seconds and becomes hours at the 'h', 02 goes to minutes and
// 03 to seconds, giving 3723000 ms.
StepTime TextToTime(const std::string& text) {
    if (text == "STOP")
        return kStopTime;
    if (text == "OFF")
        return kOffTime;

    enum Field { kTenths, kSeconds, kMinutes };
    std::uint32_t tenths = 0, seconds = 0, minutes = 0, hours = 0;
    Field field = kSeconds;
    auto current = [&]() -> std::uint32_t& {
        return field == kTenths ? tenths : field == kSeconds ? seconds : minutes;
    };

    for (char ch : text) {
        if (ch >= '0' && ch <= '9') {
            std::uint32_t& value = current();
            value = value * 10 + static_cast<std::uint32_t>(ch - '0');
            // Hours are gathered in the seconds field before their 'h' is seen, so they too must
            // stay below 60. That keeps the final sum well within StepTime.
            if (value >= (field == kTenths ? 10u : 60u))
                return kNoTime;
        } else if (ch == '.') {
            field = kTenths;
        } else if (ch == ':') {
            if (field == kTenths)
                return kNoTime;
            // After the hours a ':' closes the minutes, so "1h02:03" reads
            // back as the time TimeToText wrote.
            if (field == kSeconds) {
                // In "2:30" the 2 was read as seconds and moves to minutes here; seconds must
                // restart at zero for the 30.
                minutes = seconds;
                seconds = 0;
            }
            field = kSeconds;
        } else if (ch == 'h' || ch == 'H') {
            if (field != kSeconds)
                return kNoTime;
            hours = seconds;
            seconds = 0;
            field = kMinutes;
        } else if (ch == 'm' || ch == 'M') {
            if (field == kTenths)
                return kNoTime;
            if (field == kSeconds) {
                minutes = seconds;
                seconds = 0;
            }
            field = kSeconds;
        } else if (ch != 's') {
            return kNoTime;
        }
    }
    return static_cast<StepTime>(tenths * 100 + seconds * 1000 + minutes * 60000 + hours * 3600000);
}

namespace {
std::string UpperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// True when upper is a beginning of code: "ST" fits "STOP", "STOPS" does not. Empty text would
// match any code, so it is excluded.
bool BeginsCode(const std::string& upper, const std::string& code) {
    return !upper.empty() && code.compare(0, upper.size(), upper) == 0;
}
} // namespace

// An empty field reads as 0 s to TextToTime; in a dialog it is more likely a
// time that was never typed, so it is refused like any other malformed text.
std::optional<StepTime> ReadTimeField(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    std::string upper = UpperCase(text);
    if (upper == "-")
        return kNoTime;
    if (upper == "STOP")
        return kStopTime;
    if (upper == "OFF")
        return kOffTime;
    StepTime time = TextToTime(text);
    // The "-" code has already returned above, so kNoTime can only mean malformed text here.
    if (time == kNoTime)
        return std::nullopt;
    return time;
}

bool IsTimeFieldLetter(char letter, const std::string& text) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'H':
    case 'M':
    case 'S':
        return true;
    default: {
        std::string upper = UpperCase(text);
        return BeginsCode(upper, "STOP") || BeginsCode(upper, "OFF");
    }
    }
}
