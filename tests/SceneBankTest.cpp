#include "CuePlayer.h"
#include "DmxRecorder.h"
#include "SceneBankDecoder.h"
#include "SceneBankExport.h"
#include "TestLevels.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Encode(const DmxLevels& levels, DmxLevels& reference) {
    Bytes out(dxDmxRecorder::kMaxDeltaSize);
    out.resize(dxDmxRecorder::EncodeDelta(out.data(), levels.data(), reference.data()));
    return out;
}

TEST(EncodeDelta, EncodesRunsAndSkips) {
    DmxLevels reference = Levels(0);
    EXPECT_EQ(Encode(Levels(0), reference), Bytes{0x00});

    DmxLevels levels = Levels(0);
    for (int i = 0; i < 8; ++i)
        levels[i] = static_cast<std::uint8_t>(i + 1);
    EXPECT_EQ(Encode(levels, reference), (Bytes{0xE0, 1, 2, 3, 4, 5, 6, 7, 0x20, 8, 0x00}));
    EXPECT_EQ(reference, levels);

    levels[99] = 42;
    EXPECT_EQ(Encode(levels, reference), (Bytes{0x03, 0x23, 42, 0x00}));

    // A run broken by unchanged channels restarts its skip count.
    levels[200] = 1, levels[201] = 2, levels[205] = 3, levels[511] = 4;
    EXPECT_EQ(Encode(levels, reference), (Bytes{0x06, 0x48, 1, 2, 0x23, 3, 0x09, 0x31, 4, 0x00}));
}

TEST(EncodeDelta, EveryChannelChangedIsTheLongestFrame) {
    DmxLevels reference = Levels(0);
    Bytes out = Encode(Levels(9), reference);
    EXPECT_EQ(out.size(), dxDmxRecorder::kMaxDeltaSize);
    EXPECT_EQ(out[0], 0xE0);
    EXPECT_EQ(out[out.size() - 3], 0x20); // the last run holds channel 512 alone
    EXPECT_EQ(out.back(), 0x00);
}

SceneBankRecording Decode(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return DecodeSceneBank(
        Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
}

class SceneBankTest : public ::testing::Test {
protected:
    CueSlots cueList;
    std::string path =
        (fs::temp_directory_path() /
         ("scenebank_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
          ::testing::UnitTest::GetInstance()->current_test_info()->name()))
            .string();
    void TearDown() override { std::remove(path.c_str()); }

    SceneBankRecording Export() {
        std::string error;
        EXPECT_TRUE(ExportSceneBank(cueList, path, error)) << error;
        SceneBankRecording r = Decode(path);
        EXPECT_EQ(r.error, "");
        return r;
    }
};

TEST_F(SceneBankTest, EmptyCueListIsHeaderAndEndRecordOnly) {
    SceneBankRecording r = Export();
    EXPECT_EQ(r.fileSize, 428u);
    EXPECT_TRUE(r.frames.empty());
}

TEST_F(SceneBankTest, StepWithoutTimesIsOneFullFrame) {
    cueList.PutStep(0, 0, 0, Levels(80));
    SceneBankRecording r = Export();
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0], Levels(80));
    EXPECT_EQ(r.totalTime, 30u);
    EXPECT_EQ(r.fileSize, 420u + 8 + 512 + 8);
}

TEST_F(SceneBankTest, CrossfadeRisesThenHolds) {
    cueList.PutStep(0, 1000, 2000, Levels(255));
    SceneBankRecording r = Export();
    ASSERT_EQ(r.frames.size(), 67u);
    EXPECT_EQ(r.totalTime, 2010u);
    EXPECT_EQ(r.frames[0], Levels(0));
    for (int i = 1; i < 34; ++i)
        EXPECT_GT(r.frames[i][0], r.frames[i - 1][0]) << i;
    EXPECT_LT(r.frames[33][0], 255);
    for (std::size_t i = 34; i < r.frames.size(); ++i) {
        EXPECT_EQ(r.frames[i], Levels(255)) << i;
        if (i > 34) {
            EXPECT_EQ(r.lengths[i], 4) << "unchanged frame is the end byte and padding";
        }
    }
}

TEST_F(SceneBankTest, StepsPlayInOrderUpToTheFirstFreeSlot) {
    cueList.PutStep(0, 0, 5000, Levels(10));
    cueList.PutStep(1, 0, 90, Levels(20));
    cueList.PutStep(3, 0, 90, Levels(30)); // behind a gap: never played
    SceneBankRecording r = Export();
    ASSERT_EQ(r.frames.size(), 167u + 3);
    EXPECT_EQ(r.frames[166], Levels(10));
    EXPECT_EQ(r.frames[167], Levels(20));
    EXPECT_EQ(r.frames.back(), Levels(20));
}

TEST_F(SceneBankTest, StepWithoutRealDurationEndsAfterItsCrossfade) {
    for (StepTime duration : {kNoTime, kStopTime, kOffTime, -100}) {
        cueList.ClearSteps();
        cueList.PutStep(0, 0, 60, Levels(50));
        cueList.PutStep(1, 300, duration, Levels(250));
        cueList.PutStep(2, 0, 1000, Levels(1));
        SceneBankRecording r = Export();
        // Two frames of step 1, then step 2's crossfade plus one frame.
        ASSERT_EQ(r.frames.size(), 2u + 11) << duration;
        EXPECT_EQ(r.frames.back(), Levels(250)) << duration;
        EXPECT_LT(r.frames[2 + 9][0], 250) << duration;
    }
}

TEST_F(SceneBankTest, CodedCrossfadeOnALastStepStillEnds) {
    cueList.PutStep(0, kStopTime, kOffTime, Levels(200));
    SceneBankRecording r = Export();
    EXPECT_EQ(r.frames.size(), 1u);
}

TEST_F(SceneBankTest, UnwritableTargetFailsAndLeavesNothing) {
    std::string error;
    EXPECT_FALSE(ExportSceneBank(cueList, "/nonexistent-dir/out.S01", error));
    EXPECT_NE(error.find("/nonexistent-dir/out.S01"), std::string::npos) << error;
}

TEST(CuePlayer, WithoutACueListEndsAtOnce) {
    dxCuePlayer player;
    DmxLevels out = Levels(3);
    player.Start(nullptr);
    EXPECT_FALSE(player.Next(30, out));
    EXPECT_EQ(out, Levels(3));
}

TEST(SceneBankName, ProposesTheCueListNumberTwice) {
    EXPECT_EQ(SceneBankFileName(2), "SHOW_03_.S03");
    EXPECT_EQ(SceneBankFileName(11), "SHOW_12_.S12");
}

} // namespace
