// Steps whose times the show image cannot hold in full. The image keeps a
// time as a 16-bit count of tenths below its three codes, so anything from
// 1h49:13.3 on is written as that longest time; the editor names such steps
// before it writes them.
#pragma once

#include "Show.h"

#include <string>
#include <vector>

// The longest time the image holds: 0xFFFC tenths.
constexpr StepTime kLongestImageTime = 6553200;

// True when writing t into the image gives a shorter time than t.
bool ImageShortensTime(StepTime t);
// t as the image gives it back: the longest time for a time it shortens.
StepTime TimeInImage(StepTime t);

struct StepPlace {
    int cueList; // 0..29
    int slot;    // 0..99
};

std::vector<StepPlace> ShortenedSteps(const Show& show);

// One line per cuelist: "Cuelist 2: steps 3, 7". Empty for no steps.
std::string ShortenedStepsText(const std::vector<StepPlace>& steps);
