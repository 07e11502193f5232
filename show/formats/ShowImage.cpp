/*
 * Packs a show into one 65,536-byte image and unpacks it again, from the current layout or an
 * older one, chosen by the last byte. Building fills the image with 0xFF, copies the special sets,
 * lays the steps of the cuelists one after another into shared slots, and writes the settings
 * tables only if the steps fit. Parsing follows the same offsets back. The summary works from the
 * bytes alone and has to count as the parser and the show do, so a layout change touches all
 * three.
 */
#include "ShowImage.h"

#include "LittleEndian.h"
#include "ShowSummary.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kLevelSlots = 126;
// The three special sets lie on the last level slots: 123 * 512 = 0xF600, 124 * 512 = 0xF800 and
// 125 * 512 = 0xFA00. A slot 126 would start at 0xFC00, on the time table.
constexpr std::size_t kMask16Area = 0xF600;
constexpr std::size_t kMaskArea = 0xF800;
constexpr std::size_t kPreheatArea = 0xFA00;
constexpr std::size_t kTimeTable = 0xFC00;
constexpr std::size_t kCueListTable = 0xFE00;
constexpr std::size_t kGroupTable = 0xFE40;
constexpr std::size_t kSwitchTimeTable = 0xFEC0;
constexpr std::size_t kSwitchModeBits = 0xFEE0;
constexpr std::size_t kPreheatFlag = 0xFF08;
constexpr std::size_t kMaskFlag = 0xFF0A;
constexpr std::size_t kMask16Flag = 0xFF11;
constexpr std::size_t kVersion = 0xFFFF;

// The older layout: 12 cuelists of 10 steps with millisecond times.
constexpr int kOldCueLists = 12;
constexpr int kOldSteps = 10;
// The times come first, 256 bytes for each of the 12 cuelists, and 12 * 256 = 3072.
constexpr std::size_t kOldLevelArea = 3072;
constexpr std::size_t kOldOptions = 0xFF10;

// The time the reader makes of an older-layout stop duration; written back
// as the stop code.
constexpr std::uint32_t kOldStopDuration = 6553400;

// Where each option byte of the current layout lives. The offsets do not
// follow the field order and the controller reads them as they are.
struct OptionByte {
    // Pointers to members let the current layout's table drive both writing and reading, so an
    // option added there needs no further code.
    std::uint8_t DeviceSettings::*field;
    std::size_t offset;
};
constexpr OptionByte kOptionBytes[] = {
    {&DeviceSettings::mergeMode, 0xFF00},      {&DeviceSettings::storeDisable, 0xFF01},
    {&DeviceSettings::startup, 0xFF02},        {&DeviceSettings::fadeTable, 0xFF03},
    {&DeviceSettings::operationMode, 0xFF04},  {&DeviceSettings::operatingMode, 0xFF05},
    {&DeviceSettings::reserved6, 0xFF06},      {&DeviceSettings::intensityMasterMode, 0xFF07},
    {&DeviceSettings::upDownPlayback, 0xFF09}, {&DeviceSettings::masterEnable, 0xFF0B},
    {&DeviceSettings::offKey, 0xFF0C},         {&DeviceSettings::flashButtonsEnabled, 0xFF0D},
    {&DeviceSettings::upKey, 0xFF0E},          {&DeviceSettings::downKey, 0xFF0F},
    {&DeviceSettings::storeKey, 0xFF10},
};

// Options not listed here keep what the settings held before the read.
constexpr OptionByte kOldOptionBytes[] = {
    {&DeviceSettings::mergeMode, kOldOptions + 0},
    {&DeviceSettings::storeDisable, kOldOptions + 1},
    {&DeviceSettings::startup, kOldOptions + 2},
    {&DeviceSettings::operationMode, kOldOptions + 3},
    {&DeviceSettings::fadeTable, kOldOptions + 4},
};

std::uint8_t* LevelSlot(std::uint8_t* image, int slot) {
    return image + 512 * slot;
}
const std::uint8_t* LevelSlot(const std::uint8_t* image, int slot) {
    return image + 512 * slot;
}

// Writes the steps of one cuelist from slot s on and returns the slot after
// them. A step is taken only while slots remain; a cuelist without steps gets
// a placeholder step so the controller still sees it.
int WriteCueList(const CueSlots& cueList, int c, int s, std::uint8_t* image) {
    // First slot and step count take one byte each, which is enough because s never goes over 126.
    image[kCueListTable + 2 * c] = static_cast<std::uint8_t>(s);
    int k = 0;
    for (; s < kLevelSlots; ++s, ++k) {
        std::uint8_t* times = image + kTimeTable + 4 * s;
        // The first step without a fade or a duration ends the cuelist; steps after such a gap are
        // not written.
        StepTime fade = cueList.GetFade(k);
        if (fade == kNoTime)
            break;
        Put16(times, TimeToWord(fade));
        StepTime duration = cueList.GetDuration(k);
        if (duration == kNoTime)
            break;
        Put16(times + 2, TimeToWord(duration));
        std::memcpy(LevelSlot(image, s), cueList.GetLevels(k)->data(), kChannelCount);
    }
    // HoldsOnlyEmptyPlaceholder looks for exactly this step, with fade 0, no duration and all
    // levels 0, so the two must change together. When no slot is left, the cuelist gets a count of
    // 0 instead.
    if (k == 0 && s < kLevelSlots) {
        Put16(image + kTimeTable + 4 * s, 0);
        Put16(image + kTimeTable + 4 * s + 2, 0xFFFF);
        std::memset(LevelSlot(image, s), 0, kChannelCount);
        ++s;
        k = 1;
    }
    image[kCueListTable + 2 * c + 1] = static_cast<std::uint8_t>(k);
    return s;
}

void WriteTables(const DeviceSettings& settings, std::uint8_t* image) {
    for (int g = 0; g < 32; ++g) {
        Put32(image + kGroupTable + 4 * g, static_cast<std::uint32_t>(settings.groups[g]));
        // The unsigned cast makes a negative time huge, so it is stored as 100, just as 250 is.
        auto time = static_cast<std::uint32_t>(settings.switchTimes[g]);
        image[kSwitchTimeTable + g] = static_cast<std::uint8_t>(std::min<std::uint32_t>(time, 100));
    }
    Put32(image + kSwitchModeBits, settings.switchModeBits);
    for (const OptionByte& option : kOptionBytes)
        image[option.offset] = settings.*option.field;
    image[kVersion] = kImageVersion;
}

// The slots the table gives cuelist c. A hostile table may run past the last
// slot: only the slots that exist are counted.
struct SlotSpan {
    int first;
    int count;
};

SlotSpan CueListSlots(const std::uint8_t* image, int c) {
    int first = image[kCueListTable + 2 * c];
    int count = image[kCueListTable + 2 * c + 1];
    // A count byte of 126 or more, 0xFF among them, is taken as no steps at all rather than cut
    // down.
    if (count >= kLevelSlots)
        return {first, 0};
    // First 120 with count 10 leaves 126 - 120 = 6 slots; first 200 gives -74, which is raised to
    // 0.
    return {first, std::clamp(kLevelSlots - first, 0, count)};
}

void ReadCueList(const std::uint8_t* image, int c, CueSlots& cueList) {
    SlotSpan span = CueListSlots(image, c);
    for (int j = 0; j < span.count; ++j) {
        int slot = span.first + j;
        const std::uint8_t* times = image + kTimeTable + 4 * slot;
        DmxLevels levels;
        std::memcpy(levels.data(), LevelSlot(image, slot), kChannelCount);
        cueList.PutStep(j, WordToTime(Get16(times)), WordToTime(Get16(times + 2)), levels);
    }
}

void ReadCueLists(const std::uint8_t* image, Show& show) {
    for (int c = 0; c < kCueListCount; ++c)
        ReadCueList(image, c, show.m_cueLists[c]);
}

void ReadTables(const std::uint8_t* image, DeviceSettings& settings) {
    for (int g = 0; g < 32; ++g) {
        auto group = static_cast<std::int32_t>(Get32(image + kGroupTable + 4 * g));
        // A group word of 0xFFFFFFFF reads as -1 and becomes the entry's own index.
        settings.groups[g] = group == -1 ? g : group;
        std::uint8_t time = image[kSwitchTimeTable + g];
        // WriteTables stores at most 100, so a larger byte is not a time it wrote and becomes 5.
        settings.switchTimes[g] = time > 100 ? 5 : time;
    }
}

template <typename Set> Set ReadSet(const std::uint8_t* area) {
    Set set;
    std::memcpy(set.data(), area, sizeof(Set));
    return set;
}

void ReadSpecialSets(const std::uint8_t* image, Show& show) {
    // A set counts as present only when its flag is 1; BuildImage leaves the flag of an absent set
    // at 0xFF.
    if (image[kMaskFlag] == 1) {
        DmxLevels mask = ReadSet<DmxLevels>(image + kMaskArea);
        show.LoadMask(&mask);
    }
    if (image[kPreheatFlag] == 1)
        show.LoadPreheat(ReadSet<DmxLevels>(image + kPreheatArea));
    if (image[kMask16Flag] == 1) {
        Mask16Table table = ReadSet<Mask16Table>(image + kMask16Area);
        show.LoadMask16(&table);
    }
}

template <std::size_t N>
void ReadOptionBytes(const std::uint8_t* image, const OptionByte (&options)[N],
                     DeviceSettings& settings) {
    for (const OptionByte& option : options)
        settings.*option.field = image[option.offset];
}

void ParseCurrentLayout(const std::uint8_t* image, Show& show) {
    ReadOptionBytes(image, kOptionBytes, show.m_settings);
    show.m_settings.switchModeBits = Get32(image + kSwitchModeBits);
    ReadCueLists(image, show);
    ReadTables(image, show.m_settings);
    ReadSpecialSets(image, show);
}

const std::uint8_t* OldTimes(const std::uint8_t* image, int c, int j) {
    return image + 256 * c + 8 * j;
}

void ReadOldCueList(const std::uint8_t* image, int c, CueSlots& cueList) {
    for (int j = 0; j < kOldSteps; ++j) {
        const std::uint8_t* times = OldTimes(image, c, j);
        auto fade = static_cast<StepTime>(Get32(times));
        // An unused step is skipped, not taken as the end, and later steps still go to their own
        // number.
        if (fade == kNoTime)
            continue;
        auto duration = static_cast<StepTime>(Get32(times + 4));
        if (duration == kStopTime)
            duration = static_cast<StepTime>(kOldStopDuration);
        DmxLevels levels;
        std::memcpy(levels.data(), image + kOldLevelArea + 5120 * c + 512 * j, kChannelCount);
        cueList.PutStep(j, fade, duration, levels);
    }
}

void ParseOldLayout(const std::uint8_t* image, Show& show) {
    ReadOptionBytes(image, kOldOptionBytes, show.m_settings);
    for (int c = 0; c < kOldCueLists; ++c)
        ReadOldCueList(image, c, show.m_cueLists[c]);
}

// What ParseImage and the show's rules make of the image, worked out from
// the bytes alone; ShowImageTest and the image fuzz target hold the two to
// the same answers.
int CurrentLeadingSteps(const std::uint8_t* image, int c) {
    SlotSpan span = CueListSlots(image, c);
    int steps = std::min(span.count, kSlotCount); // a cuelist holds no more
    int j = 0;
    // Only the fade ends the count, so a placeholder, whose fade is 0, counts as one step.
    while (j < steps && Get16(image + kTimeTable + 4 * (span.first + j)) != 0xFFFF)
        ++j;
    return j;
}

int OldLeadingSteps(const std::uint8_t* image, int c) {
    int j = 0;
    while (j < kOldSteps && static_cast<StepTime>(Get32(OldTimes(image, c, j))) != kNoTime)
        ++j;
    return j;
}

template <typename Test> bool AnyByte(const std::uint8_t* area, Test test) {
    return std::any_of(area, area + kChannelCount, test);
}

void SummariseSpecialSets(const std::uint8_t* image, ShowSummary& summary) {
    // Preheat levels that are all 0 or all 255 count as no preheat, even with the flag set.
    summary.preheat = image[kPreheatFlag] == 1 &&
                      AnyByte(image + kPreheatArea, [](std::uint8_t b) { return b; }) &&
                      AnyByte(image + kPreheatArea, [](std::uint8_t b) { return b != 255; });
    // With the flag set, a mask still needs at least one byte of 192 or more to count.
    summary.mask = image[kMaskFlag] == 1 &&
                   AnyByte(image + kMaskArea, [](std::uint8_t b) { return b >= 192; });
    summary.mask16 =
        image[kMask16Flag] == 1 && AnyByte(image + kMask16Area, [](std::uint8_t b) { return b; });
}

} // namespace

std::uint16_t TimeToWord(StepTime t) {
    switch (t) {
    case kNoTime:
        return 0xFFFF;
    case kStopTime:
        return 0xFFFE;
    case kOffTime:
        return 0xFFFD;
    default:
        break;
    }
    // Anything else is a count of milliseconds. The word holds at most 0xFFFC
    // tenths, so longer times saturate rather than wrap into a code.
    auto ms = static_cast<std::uint32_t>(t);
    // The cap below would turn this time into 0xFFFC, so it has to be caught first to come out as
    // the stop code.
    if (ms == kOldStopDuration)
        return 0xFFFE;
    // 1250 ms gives 12 and reads back as 1200. 6553300 ms would give 65533, the code for kOffTime,
    // and is capped at 65532.
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(ms / 100, 0xFFFC));
}

StepTime WordToTime(std::uint16_t word) {
    switch (word) {
    case 0xFFFF:
        return kNoTime;
    case 0xFFFE:
        return kStopTime;
    case 0xFFFD:
        return kOffTime;
    default:
        return static_cast<StepTime>(word) * 100;
    }
}

std::string StepLimitMessage(int limit) {
    return "Total Maximum number of steps is " + std::to_string(limit);
}

int ImageStepLimit(const Show& show) {
    // The set in the lowest slot decides, so the order of these tests matters: a show with both
    // the mask16 table and preheat loses slot 123 first, and its limit is 123.
    if (show.GetMask16())
        return 123;
    if (show.m_settings.maskPresent)
        return 124;
    if (show.GetPreheat())
        return 125;
    return kLevelSlots;
}

int ImageStepCount(const Show& show) {
    int count = 0;
    for (const CueSlots& cueList : show.m_cueLists) {
        int k = 0;
        // Counts steps as WriteCueList does but without its stop at slot 126, so the result can
        // exceed what an image holds. An empty cuelist adds 1 for its placeholder.
        while (k < kSlotCount && cueList.GetFade(k) != kNoTime && cueList.GetDuration(k) != kNoTime)
            ++k;
        count += std::max(k, 1);
    }
    return count;
}

BuildResult BuildImage(const Show& show, std::uint8_t* image) {
    if (!image)
        return {false, 0};
    // 0xFF serves as blank: time words left unwritten read as no time, and flags left unwritten
    // are not 1.
    std::memset(image, 0xFF, kImageSize);
    int limit = ImageStepLimit(show);
    // The sets go in before the steps. Steps that run on into a set's slot overwrite it, but s is
    // then past the limit and the build is refused.
    if (const DmxLevels* preheat = show.GetPreheat()) {
        image[kPreheatFlag] = 1;
        std::memcpy(image + kPreheatArea, preheat->data(), kChannelCount);
    }
    if (show.m_settings.maskPresent) {
        image[kMaskFlag] = 1;
        std::memcpy(image + kMaskArea, show.m_mask.data(), kChannelCount);
    }
    if (const Mask16Table* mask16 = show.GetMask16()) {
        image[kMask16Flag] = 1;
        std::memcpy(image + kMask16Area, mask16->data(), kChannelCount);
    }
    int s = 0;
    for (int c = 0; c < kCueListCount; ++c)
        s = WriteCueList(show.m_cueLists[c], c, s, image);
    // WriteCueList stops at slot 126 even with steps left over, so s = 126 cannot tell a full show
    // from one cut short. A refused image has no settings tables, and its version byte is still
    // 0xFF.
    if (s >= limit)
        return {false, limit};
    WriteTables(show.m_settings, image);
    return {true, limit};
}

bool HoldsOnlyEmptyPlaceholder(const CueSlots& cueList) {
    const DmxLevels* levels = cueList.GetLevels(0);
    return levels && cueList.NextFreeSlot() == 1 && cueList.GetFade(0) == 0 &&
           cueList.GetDuration(0) == kNoTime &&
           std::all_of(levels->begin(), levels->end(), [](std::uint8_t level) { return !level; });
}

void DropEmptyPlaceholders(Show& show) {
    for (CueSlots& cueList : show.m_cueLists)
        if (HoldsOnlyEmptyPlaceholder(cueList))
            cueList.DeleteStep(0);
}

bool ParseImage(Show& show, const std::uint8_t* image) {
    // Reset comes first, so a null image still leaves the show reset. An unknown layout version
    // leaves it reset too, but returns true.
    show.Reset();
    if (!image)
        return false;
    switch (image[kVersion]) {
    case kImageVersion:
        ParseCurrentLayout(image, show);
        break;
    case kOldImageVersion:
        ParseOldLayout(image, show);
        break;
    default:
        break;
    }
    return true;
}

void ParseImageCueList(const std::uint8_t* image, int c, CueSlots& cueList) {
    // Clearing comes before the range check, so an index outside the cuelists, or past 11 in the
    // older layout, leaves cueList empty.
    cueList.ClearSteps();
    if (c < 0 || c >= kCueListCount)
        return;
    switch (image[kVersion]) {
    case kImageVersion:
        ReadCueList(image, c, cueList);
        break;
    case kOldImageVersion:
        if (c < kOldCueLists)
            ReadOldCueList(image, c, cueList);
        break;
    default:
        break;
    }
}

ShowSummary SummariseImage(const std::uint8_t* image) {
    // The older layout has no operatingMode or upDownPlayback byte, so those two come from the
    // defaults; for an unknown version all four modes below do.
    DeviceSettings settings = DefaultDeviceSettings();
    ShowSummary summary{};
    switch (image[kVersion]) {
    case kImageVersion:
        ReadOptionBytes(image, kOptionBytes, settings);
        for (int c = 0; c < kCueListCount; ++c)
            summary.steps[c] = CurrentLeadingSteps(image, c);
        SummariseSpecialSets(image, summary);
        break;
    case kOldImageVersion:
        ReadOptionBytes(image, kOldOptionBytes, settings);
        for (int c = 0; c < kOldCueLists; ++c)
            summary.steps[c] = OldLeadingSteps(image, c);
        break;
    default:
        break;
    }
    summary.operatingMode = settings.operatingMode;
    summary.operationMode = settings.operationMode;
    summary.mergeMode = settings.mergeMode;
    summary.upDownPlayback = settings.upDownPlayback;
    return summary;
}
