/*
 * Checks when a show accepts its preheat, mask and fine-channel table, what a reset leaves behind,
 * and which step times an image cannot hold. Presence follows from the content loaded: all-zero
 * levels or an all-zero table mean that there is none.
 */
#include "Show.h"

#include "ShortenedSteps.h"
#include "TestLevels.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(Show, PreheatOfAll255IsRefusedAndAllZeroIsAbsent) {
    auto show = std::make_unique<Show>();
    EXPECT_EQ(show->GetPreheat(), nullptr);
    EXPECT_FALSE(show->LoadPreheat(Levels(255)));
    EXPECT_EQ(show->GetPreheat(), nullptr);

    DmxLevels preheat = Levels(255);
    // A single channel below 255 is enough to make the preheat acceptable.
    preheat[7] = 254;
    EXPECT_TRUE(show->LoadPreheat(preheat));
    ASSERT_NE(show->GetPreheat(), nullptr);
    EXPECT_FALSE(show->LoadPreheat(Levels(255))); // keeps the old preheat
    EXPECT_EQ((*show->GetPreheat())[7], 254);
    // Loading zeros succeeds and removes the preheat, unlike the refused load above, which leaves
    // it alone.
    EXPECT_TRUE(show->LoadPreheat(Levels(0)));
    EXPECT_EQ(show->GetPreheat(), nullptr);
}

TEST(Show, MaskNeedsALevelOf192) {
    auto show = std::make_unique<Show>();
    DmxLevels mask = Levels(0);
    mask[3] = 192;
    EXPECT_TRUE(show->LoadMask(&mask));
    EXPECT_EQ(show->m_settings.maskPresent, 1);

    mask[3] = 191;
    EXPECT_FALSE(show->LoadMask(&mask));
    EXPECT_EQ(show->m_settings.maskPresent, 0);
    // A mask without a level of at least 192 also clears the stored levels; the earlier mask is
    // not kept, as a preheat would be.
    EXPECT_EQ(show->m_mask, Levels(0));
    EXPECT_FALSE(show->LoadMask(nullptr));
}

TEST(Show, Mask16PresentByContent) {
    auto show = std::make_unique<Show>();
    Mask16Table table{};
    // Channel 10 has its fine channel one further on, at 11, whose entry carries the marker.
    table[9] = 1;
    table[10] = kFineMarker;
    show->LoadMask16(&table);
    ASSERT_NE(show->GetMask16(), nullptr);
    EXPECT_EQ(*show->GetMask16(), table);
    Mask16Table zero{};
    show->LoadMask16(&zero);
    EXPECT_EQ(show->GetMask16(), nullptr);
}

TEST(Show, ResetRestoresNewDefaultsButKeepsMaskLevels) {
    auto show = std::make_unique<Show>();
    DmxLevels mask = Levels(200);
    show->LoadMask(&mask);
    // The values set here differ from the defaults, so the checks after Reset can tell a restored
    // setting from an untouched one.
    show->m_settings.groups[4] = 17;
    show->m_settings.switchModeBits = 5;
    show->m_cueLists[29].PutStep(0, 0, 0, Levels(1));
    show->LoadPreheat(Levels(9));

    show->Reset();
    EXPECT_EQ(show->m_settings.maskPresent, 0);
    EXPECT_EQ(show->m_mask, mask);
    EXPECT_EQ(show->m_settings.flashButtonsEnabled, 1);
    EXPECT_EQ(show->m_settings.groups[4], 4);
    EXPECT_EQ(show->m_settings.switchTimes[31], 5);
    EXPECT_EQ(show->m_settings.switchModeBits, 0u);
    EXPECT_EQ(show->m_cueLists[29].NextFreeSlot(), 0);
    EXPECT_EQ(show->GetPreheat(), nullptr);
}

} // namespace

// Times from 1h49:13.3 on do not fit the image's word of tenths; the old
// layout's STOP duration is written back as STOP and is not named.
TEST(ShortenedSteps, NamesEachStepWithATimeTheImageCannotHold) {
    auto show = std::make_unique<Show>();
    DmxLevels levels{};
    // 6553299 is the last ordinary time that fits and 6553300 the first that does not. A fade or a
    // duration alone is enough to name a step. Slots 2 and 6 of the first cuelist become steps 3
    // and 7.
    show->m_cueLists[0].PutStep(0, 0, 6553299, levels);
    show->m_cueLists[0].PutStep(2, 6553300, 0, levels);
    show->m_cueLists[0].PutStep(6, 0, 8000000, levels);
    show->m_cueLists[1].PutStep(4, 0, 6553400, levels);
    show->m_cueLists[3].PutStep(9, 100, 6553300, levels);
    show->m_cueLists[4].PutStep(1, kStopTime, kOffTime, levels);
    std::vector<StepPlace> steps = ShortenedSteps(*show);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(ShortenedStepsText(steps), "Cuelist 1: steps 3, 7\nCuelist 4: step 10");
    EXPECT_EQ(ShortenedStepsText({}), "");
    for (StepTime kept : {StepTime{6553299}, StepTime{6553400}, kStopTime, kOffTime})
        EXPECT_EQ(TimeInImage(kept), kept);
    // Times that do not fit are cut to the longest one, however far beyond it they are. 6553400 is
    // kept above because it stands for STOP.
    EXPECT_EQ(TimeInImage(6553300), kLongestImageTime);
    EXPECT_EQ(TimeInImage(8000000), kLongestImageTime);
}
