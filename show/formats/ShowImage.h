// The 65,536-byte show image: the controller's show memory, and byte for byte
// the content of a settings file. BuildImage and ParseImage are the only way
// between a Show and this form.
#pragma once

#include "Show.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct ShowSummary;

constexpr std::size_t kImageSize = 65536;
using ShowImage = std::array<std::uint8_t, kImageSize>;

constexpr std::uint8_t kImageVersion = 2;
constexpr std::uint8_t kOldImageVersion = 255;

// A refused build carries the step limit the show went over.
struct BuildResult {
    bool ok;
    int limit;
    explicit operator bool() const { return ok; }
};

// Fills image from the show. Refused when the steps (plus one placeholder per
// empty cuelist) do not fit below the limit; the image is then unusable.
// A null image is refused with limit 0.
BuildResult BuildImage(const Show& show, std::uint8_t* image);

// A show fits the image while the step slots it takes (its steps up to each
// cuelist's first free slot, and one placeholder per empty cuelist) stay
// below this limit; the special sets each take room from the step area.
int ImageStepLimit(const Show& show);
// The step slots BuildImage would take for the show, counted on past the
// image's end.
int ImageStepCount(const Show& show);

// Resets the show to the New defaults, then reads image when one is given.
// Returns false only for a null image.
bool ParseImage(Show& show, const std::uint8_t* image);

// Cuelist c (0..29) as ParseImage reads it, without the rest of the show.
void ParseImageCueList(const std::uint8_t* image, int c, CueSlots& cueList);

// The summary of the show ParseImage reads from image, without building the
// show: a few table lookups instead of a show's worth of memory.
ShowSummary SummariseImage(const std::uint8_t* image);

// A cuelist holding nothing but the step BuildImage writes for an empty
// cuelist (crossfade 0, no duration, every level 0) was empty when it was
// written. Freeing that step shows it as empty again; building the image
// writes the same placeholder back.
bool HoldsOnlyEmptyPlaceholder(const CueSlots& cueList);
void DropEmptyPlaceholders(Show& show);

// "Total Maximum number of steps is N": the report of a refused build.
std::string StepLimitMessage(int limit);

// A step time as the image's 16-bit word of tenths, and back.
std::uint16_t TimeToWord(StepTime t);
StepTime WordToTime(std::uint16_t word);
