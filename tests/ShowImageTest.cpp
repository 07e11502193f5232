/*
 * Checks the conversion between a show and its binary image in both directions, byte by byte and
 * as a round trip. The fixture's Build writes the show into the image and Parse replaces the show
 * with what the image holds, so many tests build, alter single bytes and parse again. From the
 * expected offsets, levels lie at 512 bytes per slot from 0, time words at 0xFC00, the cuelist
 * table at 0xFE00 and options at 0xFF00, with the layout version in byte 0xFFFF. The summary and
 * the reader of a single cuelist are held against the fully parsed show.
 */
#include "ShowImage.h"

#include "ShowSummary.h"
#include "TestLevels.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {

// Times are stored as 16-bit little-endian words, the low byte first.
std::uint16_t Word(const ShowImage& image, std::size_t offset) {
    return static_cast<std::uint16_t>(image[offset] | image[offset + 1] << 8);
}

// The older layout keeps its times as 32-bit little-endian values; negative codes are passed in as
// their two's complement.
void Put32(ShowImage& image, std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        image[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Random bytes in either layout, with the special set flags raised in every
// other image and short cuelists in every fourth.
void RandomImage(std::mt19937& random, int n, ShowImage& image) {
    for (auto& byte : image)
        byte = static_cast<std::uint8_t>(random());
    // Version 255 selects the older layout and 2 the current one.
    image[0xFFFF] = n % 3 == 0 ? 255 : 2;
    if (n % 2)
        image[0xFF08] = image[0xFF0A] = image[0xFF11] = 1;
    // Random step counts are mostly too large for the image, so some images get counts of 0 to 7,
    // which leave room for several valid cuelists.
    for (int c = 0; c < kCueListCount && n % 4 == 1; ++c)
        image[0xFE00 + 2 * c + 1] = static_cast<std::uint8_t>(random() % 8);
}

class ShowImageTest : public ::testing::Test {
protected:
    std::unique_ptr<Show> show = std::make_unique<Show>();
    std::unique_ptr<ShowImage> image = std::make_unique<ShowImage>();
    std::unique_ptr<ShowImage> second = std::make_unique<ShowImage>();

    // Both return nothing because ASSERT needs a void function. Parse overwrites the show that
    // Build has just written from.
    void Build() { ASSERT_TRUE(BuildImage(*show, image->data())); }
    void Parse() { ASSERT_TRUE(ParseImage(*show, image->data())); }
    void FillSlots(int slots) {
        // Cuelists 2..30 one step each, the rest in cuelist 1.
        for (int c = 1; c < kCueListCount; ++c)
            show->m_cueLists[c].PutStep(0, 0, 1000, Levels(static_cast<std::uint8_t>(c)));
        // With 126 slots, 29 go to the other cuelists and 97 to the first. Below 30 the first
        // cuelist stays empty, and the image still gives it a placeholder slot.
        for (int k = 0; k < slots - (kCueListCount - 1) && k < kSlotCount; ++k)
            show->m_cueLists[0].PutStep(k, 100, 200, Levels(1));
    }
    // A preheat, a mask with one channel and a fine-channel table: the
    // show's special sets, each with something in it. Returns the table.
    Mask16Table LoadSpecialSets(Mask16Table table = {}) {
        show->LoadPreheat(Levels(40));
        DmxLevels mask = Levels(0);
        // One channel at 192 is enough for the mask to be kept on reading; a mask with all
        // channels at 191 is dropped.
        mask[100] = 192;
        show->LoadMask(&mask);
        table[9] = 1;
        show->LoadMask16(&table);
        return table;
    }
};

TEST_F(ShowImageTest, EmptyShowIsThirtyPlaceholders) {
    Build();
    // Each empty cuelist takes one slot: the table names first slot c and a count of 1, with fade
    // 0, duration word 0xFFFF and levels of 0.
    for (int c = 0; c < kCueListCount; ++c) {
        EXPECT_EQ((*image)[0xFE00 + 2 * c], c);
        EXPECT_EQ((*image)[0xFE01 + 2 * c], 1);
        EXPECT_EQ(Word(*image, 0xFC00 + 4 * c), 0);
        EXPECT_EQ(Word(*image, 0xFC02 + 4 * c), 0xFFFF);
        EXPECT_EQ((*image)[512 * c + 511], 0);
    }
    // The unused level slots up to the time words keep the fill value 0xFF, as do the unused time
    // words below.
    for (std::size_t offset = 512 * 30; offset < 0xFC00; ++offset)
        ASSERT_EQ((*image)[offset], 0xFF) << offset;
    for (std::size_t offset = 0xFC00 + 4 * 30; offset < 0xFE00; ++offset)
        ASSERT_EQ((*image)[offset], 0xFF) << offset;
    EXPECT_EQ((*image)[0xFE3C], 0xFF);
    // Defaults of an untouched show: a group refers to its own number, a switch time is 5 and the
    // flash buttons are enabled. The three special sets' flags hold 0xFF, which means absent.
    EXPECT_EQ((*image)[0xFE40 + 4 * 7], 7);
    EXPECT_EQ((*image)[0xFEC0 + 31], 5);
    EXPECT_EQ((*image)[0xFF08], 0xFF);
    EXPECT_EQ((*image)[0xFF0A], 0xFF);
    EXPECT_EQ((*image)[0xFF0D], 1);
    EXPECT_EQ((*image)[0xFF11], 0xFF);
    EXPECT_EQ((*image)[0xFF12], 0xFF);
    EXPECT_EQ((*image)[0xFFFF], 2);

    // Read back, every cuelist holds its placeholder, and writes the same image.
    Parse();
    for (const CueSlots& cueList : show->m_cueLists) {
        EXPECT_EQ(cueList.GetFade(0), 0);
        EXPECT_EQ(cueList.GetDuration(0), kNoTime);
        EXPECT_EQ(cueList.NextFreeSlot(), 1);
    }
    // Reading turns empty cuelists into real steps, so this shows that such steps are written
    // exactly like the placeholders they came from.
    ASSERT_TRUE(BuildImage(*show, second->data()));
    EXPECT_EQ(*image, *second);
}

// Only a cuelist holding exactly the step written for an empty one is taken
// for an empty cuelist; dropping the placeholders changes no image.
TEST_F(ShowImageTest, OnlyTheEmptyCuelistPlaceholderIsDropped) {
    Build();
    Parse();
    show->m_cueLists[1].PutStep(0, 100, kNoTime, Levels(0)); // another crossfade
    show->m_cueLists[2].PutStep(0, 0, 0, Levels(0));         // a duration
    show->m_cueLists[3].PutStep(0, 0, kNoTime, Levels(1));   // levels
    show->m_cueLists[4].PutStep(1, 0, 1000, Levels(0));      // a second step
    show->m_cueLists[5].DeleteStep(0);                       // already empty
    // Cuelists 0 and 6 are untouched. Cuelist 5 has no step at all after the deletion, so it does
    // not count as holding a placeholder.
    const bool placeholderOnly[] = {true, false, false, false, false, false, true};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(HoldsOnlyEmptyPlaceholder(show->m_cueLists[c]), placeholderOnly[c])
            << "cuelist " << c;

    // Reading the image again takes back the changes made above, so every cuelist holds its
    // placeholder when they are dropped.
    Parse();
    DropEmptyPlaceholders(*show);
    for (const CueSlots& cueList : show->m_cueLists)
        EXPECT_EQ(cueList.NextFreeSlot(), 0);
    ASSERT_TRUE(BuildImage(*show, second->data()));
    EXPECT_EQ(*image, *second);
}

struct LimitCase {
    bool preheat, mask, mask16;
    int limit;
};

TEST_F(ShowImageTest, StepLimitFollowsTheSpecialSets) {
    // Each special set lies over the levels of a high slot: 0xFA00 / 512 = 125 for the preheat,
    // 0xF800 / 512 = 124 for the mask, 0xF600 / 512 = 123 for the fine-channel table. The lowest
    // one present sets the limit, even when the areas above it are unused.
    const LimitCase cases[] = {
        {false, false, false, 126}, {true, false, false, 125}, {false, true, false, 124},
        {true, true, false, 124},   {false, false, true, 123}, {true, true, true, 123},
    };
    for (const LimitCase& c : cases) {
        // The limit itself is already refused: a show fits only while its steps stay below it.
        for (int slots : {c.limit - 1, c.limit}) {
            // The cases share one show, so steps and sets of the case before must be gone or they
            // would lower the limit.
            show->Reset();
            show->ClearMask();
            if (c.preheat)
                show->LoadPreheat(Levels(10));
            if (c.mask) {
                DmxLevels mask = Levels(200);
                show->LoadMask(&mask);
            }
            if (c.mask16) {
                Mask16Table table{};
                table[0] = 1;
                show->LoadMask16(&table);
            }
            FillSlots(slots);
            BuildResult result = BuildImage(*show, image->data());
            EXPECT_EQ(result.ok, slots < c.limit) << c.limit << " " << slots;
            EXPECT_EQ(result.limit, c.limit);
        }
    }
    EXPECT_EQ(StepLimitMessage(123), "Total Maximum number of steps is 123");
    EXPECT_FALSE(BuildImage(*show, nullptr));
}

TEST_F(ShowImageTest, TooManyStepsNeverWriteOutsideTheImage) {
    // Fills every slot of every cuelist, far more levels than the image has room for. The refusal
    // must come with the normal limit.
    for (auto& cueList : show->m_cueLists)
        for (int k = 0; k < kSlotCount; ++k)
            cueList.PutStep(k, 0, 0, Levels(3));
    BuildResult result = BuildImage(*show, image->data());
    EXPECT_FALSE(result);
    EXPECT_EQ(result.limit, 126);
}

struct WordCase {
    StepTime time;
    std::uint16_t word;
    StepTime readBack;
};

TEST_F(ShowImageTest, TimeWords) {
    // Times are stored in tenths of a second, rounded down: 1050 becomes 10 and reads back as
    // 1000. The words 0xFFFD to 0xFFFF are codes, so the largest plain time is 65532 tenths, and
    // 6553300, which would come to 0xFFFD, is held at 0xFFFC. Negative times that are no known
    // code end there too.
    const WordCase cases[] = {
        {0, 0, 0},
        {1050, 10, 1000},
        {kNoTime, 0xFFFF, kNoTime},
        {kStopTime, 0xFFFE, kStopTime},
        {kOffTime, 0xFFFD, kOffTime},
        {6553199, 65531, 6553100},
        {6553299, 0xFFFC, 6553200},
        {6553300, 0xFFFC, 6553200},
        {6553400, 0xFFFE, kStopTime}, // the older layout's stop duration
        {6553500, 0xFFFC, 6553200},
        {215999900, 0xFFFC, 6553200},
        {-4, 0xFFFC, 6553200},
    };
    for (const WordCase& c : cases) {
        show->Reset();
        // The tested time goes in as the duration, which is the second word of the slot, at
        // 0xFC02.
        show->m_cueLists[0].PutStep(0, 500, c.time, Levels(1));
        Build();
        EXPECT_EQ(Word(*image, 0xFC02), c.word) << c.time;
        Parse();
        EXPECT_EQ(show->m_cueLists[0].GetDuration(0), c.readBack) << c.time;
    }
}

TEST_F(ShowImageTest, OptionBytesAndTablesKeepTheirOffsets) {
    DeviceSettings& s = show->m_settings;
    // Nearly every option gets a number of its own, so two bytes written in each other's place
    // would show.
    s.mergeMode = 1, s.storeDisable = 2, s.startup = 3, s.operationMode = 4, s.fadeTable = 5;
    s.operatingMode = 6, s.reserved6 = 7, s.intensityMasterMode = 8, s.upDownPlayback = 9;
    s.masterEnable = 11, s.offKey = 12, s.upKey = 13, s.downKey = 14, s.storeKey = 15;
    s.flashButtonsEnabled = 16;
    s.groups[3] = -7;
    s.groups[5] = -1;
    // Switch times are written no higher than 100, and -1 is written as 100 too. All three must
    // therefore give the same byte.
    s.switchTimes[0] = 150;
    s.switchTimes[1] = -1;
    s.switchTimes[2] = 100;
    s.switchModeBits = 0x80000005;
    Build();
    // The offsets do not follow the order of the fields: the fade table stands before the
    // operation mode. 0xF9 is the low byte of -7, and the mode bits are little-endian, 0x05 first
    // and 0x80 last.
    const std::pair<std::size_t, int> bytes[] = {
        {0xFF00, 1},    {0xFF01, 2},   {0xFF02, 3},   {0xFF03, 5},         {0xFF04, 4},
        {0xFF05, 6},    {0xFF06, 7},   {0xFF07, 8},   {0xFF09, 9},         {0xFF0B, 11},
        {0xFF0C, 12},   {0xFF0D, 16},  {0xFF0E, 13},  {0xFF0F, 14},        {0xFF10, 15},
        {0xFEC0, 100},  {0xFEC1, 100}, {0xFEC2, 100}, {0xFE40 + 12, 0xF9}, {0xFEE0, 0x05},
        {0xFEE3, 0x80},
    };
    for (auto [offset, value] : bytes)
        EXPECT_EQ((*image)[offset], value) << std::hex << offset;

    (*image)[0xFEC3] = 150;
    Parse();
    EXPECT_EQ(show->m_settings.storeKey, 15);
    EXPECT_EQ(show->m_settings.reserved6, 7);
    EXPECT_EQ(show->m_settings.fadeTable, 5);
    EXPECT_EQ(show->m_settings.groups[3], -7);
    EXPECT_EQ(show->m_settings.groups[5], 5); // -1 in the image means "default"
    EXPECT_EQ(show->m_settings.switchTimes[0], 100);
    // A stored switch time of 150 is out of range and reads as the default 5, whereas writing 150
    // gives 100.
    EXPECT_EQ(show->m_settings.switchTimes[3], 5);
    EXPECT_EQ(show->m_settings.switchModeBits, 0x80000005u);
    EXPECT_EQ(show->m_settings.maskPresent, 0);
}

TEST_F(ShowImageTest, SpecialSetsRoundTrip) {
    Mask16Table fine{};
    // The fine marker is stored as byte 0x80, unlike its value in the table; comparing the whole
    // table after reading shows that it is turned back.
    fine[10] = kFineMarker;
    const Mask16Table table = LoadSpecialSets(fine);
    Build();
    EXPECT_EQ((*image)[0xFF08], 1);
    EXPECT_EQ((*image)[0xFF0A], 1);
    EXPECT_EQ((*image)[0xFF11], 1);
    EXPECT_EQ((*image)[0xF600 + 10], 0x80);
    EXPECT_EQ((*image)[0xF800 + 100], 192);

    Parse();
    ASSERT_NE(show->GetPreheat(), nullptr);
    EXPECT_EQ(*show->GetPreheat(), Levels(40));
    EXPECT_EQ(show->m_settings.maskPresent, 1);
    EXPECT_EQ(show->m_mask[100], 192);
    // All channels but the one set to 192 must have come back as 0.
    EXPECT_EQ(std::count(show->m_mask.begin(), show->m_mask.end(), 0), kChannelCount - 1);
    ASSERT_NE(show->GetMask16(), nullptr);
    EXPECT_EQ(*show->GetMask16(), table);
}

TEST_F(ShowImageTest, SetsFailingTheirContentTestAreDropped) {
    // Here flags and areas are both 0xFF, so nothing may be loaded.
    Build(); // no sets: the areas hold 0xFF
    Parse();
    EXPECT_EQ(show->m_settings.maskPresent, 0);
    EXPECT_EQ(show->GetPreheat(), nullptr);

    // Now the flags say present but the contents do not: a mask with no channel above 191, a
    // preheat with all channels at 255 and a fine-channel table of zeros are each dropped.
    std::memset(image->data() + 0xF800, 191, 512);
    std::memset(image->data() + 0xFA00, 255, 512);
    std::memset(image->data() + 0xF600, 0, 512);
    (*image)[0xFF08] = (*image)[0xFF0A] = (*image)[0xFF11] = 1;
    Parse();
    EXPECT_EQ(show->m_settings.maskPresent, 0);
    EXPECT_EQ(show->GetPreheat(), nullptr);
    EXPECT_EQ(show->GetMask16(), nullptr);

    // Only a flag of exactly 1 counts.
    std::memset(image->data() + 0xFA00, 7, 512);
    (*image)[0xFF08] = 2;
    Parse();
    EXPECT_EQ(show->GetPreheat(), nullptr);
}

TEST_F(ShowImageTest, StepsBehindAGapAreNotWritten) {
    // Slot 2 is free, so only slots 0 and 1 are written and the table gives cuelist 1 a count of
    // 2. Cuelist 2 starts at image slot 2 and, with its own slot 0 free, is written as if it were
    // empty.
    for (int slot : {0, 1, 3})
        show->m_cueLists[0].PutStep(slot, 1000, 2000, Levels(static_cast<std::uint8_t>(slot)));
    show->m_cueLists[1].PutStep(1, 1000, 2000, Levels(9)); // slot 0 free
    Build();
    EXPECT_EQ((*image)[0xFE01], 2);
    EXPECT_EQ((*image)[0xFE02], 2);
    EXPECT_EQ((*image)[0xFE03], 1);
    EXPECT_EQ((*image)[512 * 2], 0); // cuelist 2's placeholder levels
    Parse();
    EXPECT_EQ(show->m_cueLists[0].NextFreeSlot(), 2);
    EXPECT_EQ(show->m_cueLists[1].GetDuration(0), kNoTime);
}

TEST_F(ShowImageTest, NoTimeDurationEndsTheCueListButLeavesItsCrossfadeWord) {
    show->m_cueLists[29].PutStep(0, 1000, 2000, Levels(1));
    show->m_cueLists[29].PutStep(1, 3000, kNoTime, Levels(2));
    Build();
    EXPECT_EQ((*image)[0xFE00 + 2 * 29 + 1], 1);
    // The 29 empty cuelists before it take slots 0 to 28, so this cuelist's second step belongs to
    // slot 30. Its times are written there, 3000 ms as 30 tenths, although the count of 1 leaves
    // it out.
    EXPECT_EQ(Word(*image, 0xFC00 + 4 * 30), 30);
    EXPECT_EQ(Word(*image, 0xFC02 + 4 * 30), 0xFFFF);
}

TEST_F(ShowImageTest, HostileCueListTableStaysInsideTheImage) {
    Build();
    // The unused time words hold 0xFF; zeros make slots 120 to 125 read as steps with real times,
    // so that the end of the image is what stops the cuelist.
    std::memset(image->data() + 0xFC00 + 4 * 120, 0, 4 * 6);
    (*image)[0xFE00] = 120; // first slot 120, 20 steps: only 120..125 exist
    (*image)[0xFE01] = 20;
    (*image)[0xFE02] = 0;
    (*image)[0xFE03] = 126; // skipped
    (*image)[0xFE04] = 255;
    (*image)[0xFE05] = 125;
    Parse();
    // Six steps are kept out of the claimed 20. An entry with a count of 126 or a first slot of
    // 255 gives an empty cuelist.
    EXPECT_EQ(show->m_cueLists[0].NextFreeSlot(), 6);
    EXPECT_EQ(show->m_cueLists[1].NextFreeSlot(), 0);
    EXPECT_EQ(show->m_cueLists[2].NextFreeSlot(), 0);
}

TEST_F(ShowImageTest, OlderLayoutIsRead) {
    image->fill(0xFF);
    (*image)[0xFFFF] = 255;
    // The older layout has 256 bytes of times per cuelist and 8 per step, fade first. Levels begin
    // at 3072 = 12 * 256 and take 5120 = 10 * 512 bytes per cuelist.
    Put32(*image, 256 * 2 + 8 * 3, 1500);
    Put32(*image, 256 * 2 + 8 * 3 + 4, static_cast<std::uint32_t>(-2));
    std::memset(image->data() + 3072 + 5120 * 2 + 512 * 3, 77, 512);
    Put32(*image, 256 * 11 + 8 * 9, 0);
    Put32(*image, 256 * 11 + 8 * 9 + 4, static_cast<std::uint32_t>(-7));
    // In this layout the fourth byte is the operation mode and the fifth the fade table, the
    // reverse of the current layout.
    const std::uint8_t options[] = {1, 2, 3, 4, 5};
    std::memcpy(image->data() + 0xFF10, options, 5);
    Parse();
    const CueSlots& cueList = show->m_cueLists[2];
    EXPECT_EQ(cueList.GetFade(3), 1500);
    // A stop duration of -2 is read as 6553400, while the other negative value, -7, stays as it
    // is.
    EXPECT_EQ(cueList.GetDuration(3), 6553400);
    EXPECT_EQ((*cueList.GetLevels(3))[0], 77);
    EXPECT_EQ(show->m_cueLists[11].GetDuration(9), -7);
    EXPECT_EQ(show->m_settings.operationMode, 4);
    EXPECT_EQ(show->m_settings.fadeTable, 5);
    EXPECT_EQ(show->m_settings.flashButtonsEnabled, 1);
    EXPECT_EQ(show->m_settings.groups[9], 9);

    // Saved in the current layout, the stop duration becomes the stop code.
    show->m_cueLists[2].PutStep(0, 0, 0, Levels(0));
    show->m_cueLists[2].PutStep(1, 0, 0, Levels(0));
    show->m_cueLists[2].PutStep(2, 0, 0, Levels(0));
    Build();
    // Two placeholders precede this cuelist, so its slot 3 is image slot 5. 6553400 / 100 is
    // 65534, which is 0xFFFE.
    EXPECT_EQ(Word(*image, 0xFC02 + 4 * (2 + 3)), 0xFFFE);
}

TEST_F(ShowImageTest, UnknownVersionGivesAnEmptyShow) {
    show->m_cueLists[0].PutStep(0, 0, 0, Levels(0));
    Build();
    (*image)[0xFFFF] = 3;
    // Parsing still succeeds, yet the step held before is gone: an unknown layout gives an empty
    // show, while a null image is reported as a failure.
    Parse();
    EXPECT_EQ(show->m_cueLists[0].NextFreeSlot(), 0);
    EXPECT_FALSE(ParseImage(*show, nullptr));
}

// The summary read from the bytes is the one of the show ParseImage makes,
// for shows the editor writes and for images it never would.
TEST_F(ShowImageTest, SummaryFromTheBytesIsTheParsedShowsSummary) {
    // Coded times are placed both as a duration and as a crossfade, so that the summary has to
    // treat them as the parser does.
    show->m_cueLists[0].PutStep(0, 1000, kStopTime, Levels(1));
    show->m_cueLists[0].PutStep(1, kOffTime, 2000, Levels(2));
    show->m_cueLists[0].PutStep(2, 0, 0, Levels(3));
    show->m_cueLists[7].PutStep(0, 100, 100, Levels(4));
    show->m_settings.mergeMode = 2;
    show->m_settings.operatingMode = 1;
    show->m_settings.operationMode = 3;
    show->m_settings.upDownPlayback = 1;
    LoadSpecialSets();
    Build();
    const ShowImage built = *image;

    auto setArea = [](ShowImage& i, std::size_t area, std::uint8_t level) {
        std::memset(i.data() + area, level, 512);
    };
    // Each case alters the bytes in a way where the parser drops, limits or reinterprets
    // something; the summary has to make the same decision without a show to look at.
    const std::vector<std::pair<const char*, std::function<void(ShowImage&)>>> cases = {
        {"as built", [](ShowImage&) {}},
        {"sets failing their tests",
         [&](ShowImage& i) {
             setArea(i, 0xFA00, 255);
             setArea(i, 0xF800, 191);
             setArea(i, 0xF600, 0);
         }},
        {"preheat of zeros", [&](ShowImage& i) { setArea(i, 0xFA00, 0); }},
        {"flags other than 1", [](ShowImage& i) { i[0xFF08] = i[0xFF0A] = i[0xFF11] = 2; }},
        {"no-time crossfade inside a cuelist",
         [](ShowImage& i) { i[0xFC00 + 4 * 1] = i[0xFC00 + 4 * 1 + 1] = 0xFF; }},
        {"hostile table",
         [](ShowImage& i) {
             i[0xFE00] = 120;
             i[0xFE01] = 20;
             i[0xFE03] = 126;
             i[0xFE04] = 255;
             i[0xFE05] = 125;
         }},
        {"older layout",
         [](ShowImage& i) {
             i.fill(0xFF);
             i[0xFFFF] = 255;
             // Cuelist 4 gets steps in slots 0, 1 and 3, thus with a gap; the fill leaves the
             // other times at -1.
             for (int j : {0, 1, 3})
                 Put32(i, 256 * 4 + 8 * j, 1500);
             Put32(i, 256 * 6 + 8 * 1, 0);
             const std::uint8_t options[] = {1, 2, 3, 4, 5};
             std::memcpy(i.data() + 0xFF10, options, 5);
         }},
        {"unknown version", [](ShowImage& i) { i[0xFFFF] = 3; }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        *image = built;
        // Starts from the built image again, so no case inherits the changes of the one before.
        change(*image);
        Parse();
        EXPECT_EQ(SummariseImage(image->data()), SummariseShow(*show));
    }
    // Guards against both summaries agreeing on a wrong result: the first cuelist has three steps.
    EXPECT_EQ(SummariseImage(built.data()).steps[0], 3);

    std::mt19937 random(15);
    // Layout, flags and short cuelists repeat every 12 images, so 60 images go through each
    // combination five times with different bytes.
    for (int n = 0; n < 60; ++n) {
        SCOPED_TRACE(n);
        RandomImage(random, n, *image);
        Parse();
        EXPECT_EQ(SummariseImage(image->data()), SummariseShow(*show));
    }
}

TEST_F(ShowImageTest, OneCueListReadsAsInTheWholeShow) {
    // One object is reused for all reads, so steps of the cuelist before must not remain in slots
    // that the next one leaves free.
    auto cueList = std::make_unique<CueSlots>();
    std::mt19937 random(16);
    for (int n = 0; n < 12; ++n) {
        RandomImage(random, n, *image);
        (*image)[0xFFFF] = n % 3 == 0 ? 255 : n % 3 == 1 ? 2 : 7;
        Parse();
        for (int c = 0; c < kCueListCount; ++c) {
            // Reading one cuelist must match the whole parse for the older layout, the current one
            // and the unknown version 7 alike. All slots are compared, including the free ones.
            ParseImageCueList(image->data(), c, *cueList);
            for (int slot = 0; slot < kSlotCount; ++slot) {
                const CueStep& got = cueList->Step(slot);
                const CueStep& parsed = show->m_cueLists[c].Step(slot);
                ASSERT_TRUE(got.fade == parsed.fade && got.duration == parsed.duration &&
                            got.levels == parsed.levels)
                    << "image " << n << ", cuelist " << c << ", slot " << slot;
            }
        }
    }
}

} // namespace
