/*
 * Checks the conversion of step times between milliseconds and text in both directions. Negative
 * codes stand for "-", STOP and OFF, and the remaining tests cover which text is refused.
 * TextToTime is the strict parser; ReadTimeField is more lenient about the case of the codes but
 * refuses an empty field. IsTimeFieldLetter decides, while a field is being typed, whether a
 * letter may stand in it.
 */
#include "StepTimeText.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct TextCase {
    StepTime time;
    const char* text;
};

// Times are cut, not rounded: 59999 gives "59.9s", and from one minute on the tenths are dropped,
// so 3599999 gives "59:59". For -4 the unsigned value is 4294967292 ms, or 4294967 s, which is
// 1193 h, 2 min and 47 s.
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

// Digits after the point count tenths, so "1.05" means five tenths like "1.5", while "1.55" is
// refused below. A number after the hour mark is minutes: "1h30" is 90 minutes.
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

// Steps of 7700 ms reach all three formats. 15400 comes back unchanged from "15.4s", but 61600 is
// written as "1:01" and comes back as 61000.
TEST(TextToTime, ReadsBackEveryWholeTenthItWrites) {
    for (StepTime t = 0; t < 4000000; t += 7700)
        EXPECT_EQ(TextToTime(TimeToText(t)), t < 60000 ? t / 100 * 100 : t / 1000 * 1000) << t;
}

} // namespace

// The optional keeps a refusal apart from "-", which is a valid entry with the value -1.
TEST(ReadTimeField, TakesTheCodesInAnyCaseAndRefusesAnEmptyField) {
    struct Case {
        const char* text;
        std::optional<StepTime> time;
    };
    const Case cases[] = {
        {"STOP", -2},          {"stop", -2},
        {"Stop", -2},          {"OFF", -3},
        {"off", -3},           {"-", -1},
        {"1.5", 1500},         {"0", 0},
        {"", std::nullopt},    {"sto", std::nullopt},
        {"--", std::nullopt},  {"3,5", std::nullopt},
        {"abc", std::nullopt}, {"1h49:13", 6553000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadTimeField(c.text), c.time) << '"' << c.text << '"';
}

// The letter is judged together with the text that already contains it. Letters of a code pass
// only while the text is the beginning of STOP or OFF in any case: 't' is taken in "st" but not in
// "1t".
TEST(IsTimeFieldLetter, TakesTheMarksAndTheLettersOfTheCodes) {
    struct Case {
        char letter;
        const char* textWithIt;
        bool taken;
    };
    const Case cases[] = {
        {'h', "1h", true},  {'M', "2M", true},  {'s', "1.5s", true}, {'s', "s", true},
        {'t', "st", true},  {'O', "STO", true}, {'p', "stop", true}, {'o', "o", true},
        {'f', "of", true},  {'F', "OFF", true}, {'x', "1x", false},  {'a', "a", false},
        {'t', "1t", false}, {'p', "1p", false}, {'o', "so", false},  {'f', "off f", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTimeFieldLetter(c.letter, c.textWithIt), c.taken) << c.textWithIt;
}
