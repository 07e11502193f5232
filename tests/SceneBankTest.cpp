/*
 * Checks the delta encoder, the search for changed channels and the export of a cuelist to a file.
 * The encoder is compared first with bytes worked out by hand, then with a simple
 * channel-by-channel encoder over many generated frame pairs. The export tests fill the fixture's
 * cuelist, write it to a temporary file and decode that file again, so frame counts and levels are
 * judged from the bytes on disk. One further test records every played frame separately and
 * demands an identical file. Frames are 30 ms apart, which is where the expected counts come from.
 */
#include "ChangedChannels.h"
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
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Gives the encoder a buffer of the largest possible size, then cuts it to the length the encoder
// returns. The reference is updated to the encoded levels, so successive calls with one reference
// encode successive frames.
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
    // A run holds at most 7 values: 0xE0 is 7 << 5 with no skip, and the eighth channel needs a
    // run of its own, 0x20.
    EXPECT_EQ(Encode(levels, reference), (Bytes{0xE0, 1, 2, 3, 4, 5, 6, 7, 0x20, 8, 0x00}));
    EXPECT_EQ(reference, levels);

    levels[99] = 42;
    // Only channel 99 differs from the updated reference: 99 = 3 * 32 + 3, hence 0x03 for the long
    // skip and 0x23 for one value after 3 more channels.
    EXPECT_EQ(Encode(levels, reference), (Bytes{0x03, 0x23, 42, 0x00}));

    // A run broken by unchanged channels restarts its skip count.
    levels[200] = 1, levels[201] = 2, levels[205] = 3, levels[511] = 4;
    // 200 = 6 * 32 + 8 gives 0x06 and 0x48 (2 values, skip 8). Channels 202 to 204 are the skip of
    // 3 in 0x23. The 305 unchanged channels 206 to 510 are 9 * 32 + 17, giving 0x09 and 0x31.
    EXPECT_EQ(Encode(levels, reference), (Bytes{0x06, 0x48, 1, 2, 0x23, 3, 0x09, 0x31, 4, 0x00}));
}

TEST(EncodeDelta, EveryChannelChangedIsTheLongestFrame) {
    DmxLevels reference = Levels(0);
    Bytes out = Encode(Levels(9), reference);
    // 512 = 73 * 7 + 1, so 74 control bytes, 512 values and the end byte make 587.
    EXPECT_EQ(out.size(), dxDmxRecorder::kMaxDeltaSize);
    EXPECT_EQ(out[0], 0xE0);
    EXPECT_EQ(out[out.size() - 3], 0x20); // the last run holds channel 512 alone
    EXPECT_EQ(out.back(), 0x00);
}

// The encoding a channel at a time, as a reader consumes it.
Bytes EncodeChannelByChannel(const DmxLevels& levels, DmxLevels& reference) {
    Bytes out;
    std::uint32_t skip = 0;
    // An index rather than a pointer, since push_back may move the bytes while the run is still
    // open.
    std::size_t control = 0;
    int run = 0; // literals in the open run; 0 when none is open
    for (int j = 0; j < kChannelCount; ++j) {
        if (levels[j] == reference[j]) {
            if (run)
                out[control] = static_cast<std::uint8_t>(out[control] | run << 5), run = 0;
            ++skip;
            continue;
        }
        reference[j] = levels[j];
        if (!run) {
            // Runs at most once: the skip is at most 511, so the quotient is at most 15 and fits
            // the five low bits. The remainder goes into the control byte of the run.
            for (; skip > 31; skip %= 32)
                out.push_back(static_cast<std::uint8_t>(skip / 32));
            // The control byte is stored with its skip alone; the count is put in when the run
            // closes, at an unchanged channel, at 7 values or at the end of the frame.
            control = out.size();
            out.push_back(static_cast<std::uint8_t>(skip));
            skip = 0;
        }
        out.push_back(levels[j]);
        if (++run == 7)
            out[control] = static_cast<std::uint8_t>(out[control] | 7 << 5), run = 0;
    }
    if (run)
        out[control] = static_cast<std::uint8_t>(out[control] | run << 5);
    out.push_back(0x00);
    return out;
}

// Pairs of frames whose differences lie at every place a word-wise search can
// get wrong: the ends of the frame, the edges of 8-, 16- and 64-channel
// words, runs of every length and gaps of every size.
std::vector<std::pair<DmxLevels, DmxLevels>> FramePairs() {
    std::vector<std::pair<DmxLevels, DmxLevels>> pairs;
    // A fixed seed makes the same pairs on each run, so a failure can be repeated.
    std::mt19937 random(15);
    auto add = [&](auto change) {
        DmxLevels from = Levels(0), to;
        for (int i = 0; i < kChannelCount; ++i)
            from[i] = static_cast<std::uint8_t>(random());
        to = from;
        // Adds 1 to 255 modulo 256, so a channel chosen for change can never end up with its old
        // value.
        for (int i = 0; i < kChannelCount; ++i)
            if (change(i))
                to[i] = static_cast<std::uint8_t>(to[i] + 1 + random() % 255);
        pairs.emplace_back(from, to);
    };
    add([](int) { return false; });
    add([](int) { return true; });
    for (int edge : {0, 1, 7, 8, 15, 16, 31, 32, 63, 64, 65, 447, 448, 504, 505, 510, 511})
        add([edge](int i) { return i == edge; });
    // Starts 58 and 60 carry the longer runs across the edge between channels 63 and 64. A run
    // from 500 longer than 12 is cut off by the end of the frame.
    for (int length = 1; length <= 16; ++length)
        for (int start : {0, 58, 60, 500, 512 - length})
            add([=](int i) { return i >= start && i < start + length; });
    // Leaves exactly that many unchanged channels before each changed one: gap 31 still fits a
    // single control byte, 32 needs the long skip, and 511 changes the last channel alone.
    for (int gap : {1, 6, 7, 31, 32, 33, 63, 64, 95, 96, 97, 480, 511})
        add([gap](int i) { return i % (gap + 1) == gap; });
    add([](int i) { return i != 0 && i != 511; });
    add([](int i) { return i < 57 || (i > 63 && i != 120); });
    for (int density : {2, 10, 50, 90, 98})
        for (int n = 0; n < 20; ++n)
            add([&](int) { return static_cast<int>(random() % 100) < density; });
    return pairs;
}

TEST(EncodeDelta, MatchesTheChannelByChannelEncoding) {
    for (const auto& [from, to] : FramePairs()) {
        DmxLevels reference = from, expectedReference = from;
        Bytes expected = EncodeChannelByChannel(to, expectedReference);
        ASSERT_EQ(Encode(to, reference), expected);
        ASSERT_EQ(reference, to);
    }
}

TEST(ChangedChannels, MarkExactlyTheDifferingChannels) {
    for (const auto& [from, to] : FramePairs()) {
        ChannelMask expected{};
        for (int j = 0; j < kChannelCount; ++j)
            if (from[j] != to[j])
                expected[j / 64] |= std::uint64_t{1} << (j % 64);
        ChannelMask fast, portable;
        // Start from all ones, so a word that the search leaves unwritten, or only adds bits to,
        // cannot pass as correct.
        fast.fill(~0ull), portable.fill(~0ull);
        FindChangedChannels(to.data(), from.data(), fast);
        FindChangedChannelsPortable(to.data(), from.data(), portable);
        ASSERT_EQ(fast, expected);
        ASSERT_EQ(portable, expected);
        for (int j : {0, 1, 63, 64, 100, 449, 500, 511}) {
            // Bit k stands for channel j + k, across the edge between two mask words. Beyond the
            // last channel the bits are 0: from 500 only bits 0 to 11 can be set.
            std::uint64_t window = 0;
            for (int k = 0; k < 64 && j + k < kChannelCount; ++k)
                window |= std::uint64_t{from[j + k] != to[j + k]} << k;
            ASSERT_EQ(ChangedFrom(fast, j), window) << j;
        }
    }
}

SceneBankRecording Decode(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return DecodeSceneBank(
        Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
}

class SceneBankTest : public ::testing::Test {
protected:
    CueSlots cueList;
    // The test's name is part of the path, so two tests of this fixture do not write to the same
    // file. It is available here because the fixture is constructed while its test is current.
    std::string path =
        (fs::temp_directory_path() /
         ("scenebank_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
          ::testing::UnitTest::GetInstance()->current_test_info()->name()))
            .string();
    void TearDown() override { std::remove(path.c_str()); }

    SceneBankRecording Export() {
        std::string error;
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot
        // be used in a function that returns one.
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
    // Even a step with neither crossfade nor duration gets one frame of 30 ms.
    EXPECT_EQ(r.totalTime, 30u);
    EXPECT_EQ(r.fileSize, 420u + 8 + 512 + 8);
}

TEST_F(SceneBankTest, CrossfadeRisesThenHolds) {
    cueList.PutStep(0, 1000, 2000, Levels(255));
    SceneBankRecording r = Export();
    // The duration includes the crossfade: 2000 / 30 rounded up is 67 frames, and 67 * 30 = 2010.
    ASSERT_EQ(r.frames.size(), 67u);
    EXPECT_EQ(r.totalTime, 2010u);
    EXPECT_EQ(r.frames[0], Levels(0));
    // Frame 33 is at 990 ms, still inside the crossfade of 1000 ms; frame 34, at 1020 ms, is the
    // first at full level.
    for (int i = 1; i < 34; ++i)
        EXPECT_GT(r.frames[i][0], r.frames[i - 1][0]) << i;
    EXPECT_LT(r.frames[33][0], 255);
    for (std::size_t i = 34; i < r.frames.size(); ++i) {
        EXPECT_EQ(r.frames[i], Levels(255)) << i;
        // Frame 34 itself still differs from frame 33, so the shortest record can only appear from
        // frame 35 on.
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
    // 5000 / 30 rounds up to 167 frames and 90 / 30 is exactly 3, so the second step starts at
    // index 167.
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
        // Index 11 is 270 ms into the crossfade of 300 ms, thus still below the target; the last
        // frame, at 300 ms, reaches it. The third step adds no frames, so it is not played.
        EXPECT_LT(r.frames[2 + 9][0], 250) << duration;
    }
}

TEST_F(SceneBankTest, CodedCrossfadeOnALastStepStillEnds) {
    cueList.PutStep(0, kStopTime, kOffTime, Levels(200));
    SceneBankRecording r = Export();
    EXPECT_EQ(r.frames.size(), 1u);
}

Bytes ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The export mixes and encodes a held step once and writes in large blocks;
// its file must be the one that recording every frame on its own gives.
TEST_F(SceneBankTest, ExportIsTheFrameByFrameRecording) {
    struct Step {
        StepTime fade, duration;
        int pattern; // levels: 0 all 0, 1 all 255, other values a mix seeded by it
    };
    // Values wrap at 256 and multiples of the pattern stay 0: with pattern 7, channel 100 gets 700
    // - 512 = 188. This leaves unchanged channels between changed ones when steps follow each
    // other.
    auto levels = [](int pattern) {
        DmxLevels l = Levels(pattern == 1 ? 255 : 0);
        for (int i = 0; pattern > 1 && i < kChannelCount; ++i)
            l[i] = static_cast<std::uint8_t>(i % pattern ? i * pattern : 0);
        return l;
    };
    // The durations 90, 89 and 31 lie on and beside multiples of the frame time, and the coded
    // times try steps that end without a real duration. The hour held is 120000 frames of one
    // unchanged level.
    const std::vector<std::vector<Step>> cueLists = {
        {},
        {{0, 0, 1}},
        {{0, 100, 3}, {0, 100, 5}, {0, 100, 7}, {0, 90, 9}, {0, 89, 11}, {0, 31, 13}},
        {{1000, 2000, 1}, {700, 700, 0}, {2000, 500, 1}, {0, 1000, 0}},
        // Over a megabyte of changes in every channel, then an hour held.
        {{60000, 60000, 1}, {0, 3600000, 0}},
        {{2500, 40000, 37}, {3000, 3000, 101}, {45, 60, 1}},
        {{0, 60, 5}, {300, kNoTime, 1}, {0, 1000, 0}},
        {{0, 60, 5}, {300, kStopTime, 1}},
        {{kStopTime, 90, 3}, {0, kOffTime, 1}},
    };
    for (std::size_t c = 0; c < cueLists.size(); ++c) {
        cueList.ClearSteps();
        for (std::size_t k = 0; k < cueLists[c].size(); ++k) {
            const Step& step = cueLists[c][k];
            cueList.PutStep(static_cast<int>(k), step.fade, step.duration, levels(step.pattern));
        }
        std::string error;
        ASSERT_TRUE(ExportSceneBank(cueList, path, error)) << error;
        const std::string framePath = path + ".frames";
        // Records the same cuelist by the plain route: the player mixes one frame at a time and
        // each is handed to the recorder, with no shortcut for held steps.
        dxDmxRecorder recorder(1);
        ASSERT_TRUE(recorder.Create(framePath));
        dxCuePlayer player;
        player.Start(&cueList);
        DmxLevels frame{};
        while (player.Next(kSceneBankFrameTime, frame))
            recorder.WriteFrame(0, frame.data(), kSceneBankFrameTime);
        // The recorder has to be closed before its file is read back and compared.
        ASSERT_TRUE(recorder.Close());
        Bytes expected = ReadBytes(framePath);
        std::remove(framePath.c_str());
        // Compared as one bool, so that a mismatch does not make the test framework print the
        // contents of both files.
        ASSERT_TRUE(ReadBytes(path) == expected) << "cuelist " << c;
    }
}

TEST_F(SceneBankTest, UnwritableTargetFailsAndLeavesNothing) {
    std::string error;
    EXPECT_FALSE(ExportSceneBank(cueList, "/nonexistent-dir/out.S01", error));
    // The message has to name the path, so that a user can tell which file could not be written.
    EXPECT_NE(error.find("/nonexistent-dir/out.S01"), std::string::npos) << error;
}

TEST(CuePlayer, WithoutACueListEndsAtOnce) {
    dxCuePlayer player;
    DmxLevels out = Levels(3);
    player.Start(nullptr);
    EXPECT_FALSE(player.Next(30, out));
    // A player without a cuelist leaves the caller's levels as they were, besides reporting the
    // end.
    EXPECT_EQ(out, Levels(3));
}

TEST(SceneBankName, ProposesTheCueListNumberTwice) {
    // The argument counts from 0 while the name counts from 1, padded to two digits in both
    // places.
    EXPECT_EQ(SceneBankFileName(2), "SHOW_03_.S03");
    EXPECT_EQ(SceneBankFileName(11), "SHOW_12_.S12");
}

} // namespace
