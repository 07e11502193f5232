#include "StepTimeText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    StepTime time;
    const char* text;
};

TEST(TimeToText, FormatsCodesAndEachRange) {
    const TextCase cases[] = {
        {-1, "-"},
        {-2, "STOP"},
        {-3, "OFF"},
        {0, "0s"},
        {50, "0.0s"},
        {1050, "1.0s"},
        {1550, "1.5s"},
        {59999, "59.9s"},
        {60000, "1:00"},
        {150000, "2:30"},
        {3599999, "59:59"},
        {3600000, "1h00:00"},
        {3723000, "1h02:03"},
        {6553400, "1h49:13"},
        // Other negative values are counted as unsigned milliseconds.
        {-4, "1193h02:47"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(TimeToText(c.time), c.text) << c.time;
}

TEST(TextToTime, ReadsTypedForms) {
    const TextCase cases[] = {
        {-2, "STOP"},
        {-3, "OFF"},
        {0, ""},
        {0, "0s"},
        {1500, "1.5"},
        {1500, "1.5s"},
        {1500, "1.05"},
        {150000, "2:30"},
        {150000, "2m30"},
        {150000, "2M30"},
        {3723000, "1h2m3"},
        {3723000, "1H2m3"},
        {5400000, "1h30"},
        {59000, "59"},
        {3599900, "59:59.9"},
        {123000, "1:02:03"},
        // What TimeToText writes for an hour or more reads back as shown.
        {3723000, "1h02:03"},
        {6553000, "1h49:13"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(TextToTime(c.text), c.time) << '"' << c.text << '"';
}

TEST(TextToTime, RefusesMalformedText) {
    for (const char* text : {"-", "90", "60", "1:60", "1.55", "stop", "Stop", "off", "1 5", "1.5S",
                             "1x", "1.5:3", "1.5m", "1h2h", "+1", "\xc3\xa9"})
        EXPECT_EQ(TextToTime(text), kNoTime) << '"' << text << '"';
}

TEST(TextToTime, ReadsBackEveryWholeTenthItWrites) {
    for (StepTime t = 0; t < 4000000; t += 7700)
        EXPECT_EQ(TextToTime(TimeToText(t)), t < 60000 ? t / 100 * 100 : t / 1000 * 1000) << t;
}

} // namespace
