/*
 * Checks that the cue preview shows the same frames as the SceneBank recording of the same
 * cuelist, and that pausing, stepping, looping and stopping keep it on them. The expected frames
 * come from a real export that is decoded again, so the two paths are held against each other and
 * not against copied values. No test waits: each hands the preview made-up clock times counted
 * from kT0, and a frame index is the elapsed time divided by 30 ms. Slots count from 0, while the
 * status text counts steps from 1.
 */
#include "CuePreview.h"

#include "PreviewStatus.h"
#include "SceneBankDecoder.h"
#include "SceneBankExport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = dxCuePreview::Clock;
using Ms = std::chrono::milliseconds;
// Lies away from the clock's epoch, so results are right only if the preview measures from the
// time given to Play.
const Clock::time_point kT0 = Clock::time_point(std::chrono::hours(1));

struct Step {
    StepTime fade, duration;
    int level; // on every channel; channel 1 also carries the slot number
};

// Channel 1 carries the number of the step's first slot plus labelFrom.
CueSlots MakeCueList(const std::vector<Step>& steps, int firstSlot = 0, int labelFrom = 0) {
    CueSlots cueList;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        DmxLevels levels;
        levels.fill(static_cast<std::uint8_t>(steps[i].level));
        // Overwrites the common level on channel 1, so that frames of two steps with equal levels
        // still differ. The label counts from labelFrom and leaves firstSlot out.
        levels[0] = static_cast<std::uint8_t>(labelFrom + i);
        cueList.PutStep(firstSlot + static_cast<int>(i), steps[i].fade, steps[i].duration, levels);
    }
    return cueList;
}

// The frames of the cuelist's SceneBank recording, as a reader gets them.
std::vector<DmxLevels> RecordedFrames(const CueSlots& cueList) {
    // The process number keeps test processes that run at the same time from writing to each
    // other's file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("preview_" + std::to_string(::getpid()) + ".s01"))
                           .string();
    std::string error;
    // EXPECT and not ASSERT: GoogleTest's ASSERT macros return without a value, which a function
    // that returns frames cannot do.
    EXPECT_TRUE(ExportSceneBank(cueList, path, error)) << error;
    std::ifstream file(path, std::ios::binary);
    SceneBankRecording recording = DecodeSceneBank(std::vector<std::uint8_t>(
        (std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
    std::remove(path.c_str());
    EXPECT_EQ(recording.error, "");
    return recording.frames;
}

// The frames the preview shows when the clock visits every due time.
std::vector<DmxLevels> PreviewFrames(const CueSlots& cueList, int fromSlot) {
    dxCuePreview preview;
    std::vector<DmxLevels> frames;
    if (!preview.Play(cueList, fromSlot, kT0))
        return frames;
    frames.push_back(preview.Levels());
    // Each Update gets exactly the time at which the next frame is due, so no frame is skipped.
    // The Update that ends the playback fails the state test and adds nothing; the last frame is
    // already in the list and would otherwise be there twice.
    while (preview.Update(preview.NextFrameDue()) && preview.State() == PreviewState::Playing)
        frames.push_back(preview.Levels());
    return frames;
}

struct CueListCase {
    const char* name;
    std::vector<Step> steps;
};

// LateClockShowsTheFrameDueThenAndEndsOnTheLastFrame picks its cuelist by index 2, so new cases
// belong at the end.
const std::vector<CueListCase> kCueLists = {
    {"one step without times", {{0, 0, 80}}},
    {"fade then hold", {{1000, 2000, 255}}},
    {"fades between steps", {{500, 1000, 200}, {900, 990, 10}, {0, 31, 255}, {300, 300, 40}}},
    {"fade cut off by a short hold", {{3000, 600, 255}, {1000, 1000, 0}}},
    {"ends at STOP", {{300, 600, 90}, {600, kStopTime, 180}, {0, 1000, 20}}},
    {"ends at OFF", {{0, 60, 90}, {0, kOffTime, 0}}},
    {"ends at no time", {{200, kNoTime, 70}}},
};

TEST(CuePreview, FramesAreThoseOfTheRecording) {
    for (const CueListCase& c : kCueLists) {
        SCOPED_TRACE(c.name);
        CueSlots cueList = MakeCueList(c.steps);
        std::vector<DmxLevels> recorded = RecordedFrames(cueList);
        EXPECT_EQ(PreviewFrames(cueList, 0), recorded);
        // From a later step: the recording of the steps from there on.
        if (c.steps.size() > 1) {
            std::vector<Step> rest(c.steps.begin() + 1, c.steps.end());
            // The shortened list starts at slot 0, but its labels start at 1 to match those of the
            // full list. Equal frames also mean that a preview from a later step starts its fade
            // as a fresh recording does, not from the levels of the step before.
            std::vector<DmxLevels> restRecorded = RecordedFrames(MakeCueList(rest, 0, 1));
            EXPECT_EQ(PreviewFrames(cueList, 1), restRecorded);
        }
    }
}

TEST(CuePreview, LateClockShowsTheFrameDueThenAndEndsOnTheLastFrame) {
    CueSlots cueList = MakeCueList(kCueLists[2].steps);
    std::vector<DmxLevels> recorded = RecordedFrames(cueList);
    dxCuePreview preview;
    ASSERT_TRUE(preview.Play(cueList, 0, kT0));
    EXPECT_EQ(preview.FrameCount(), static_cast<std::int64_t>(recorded.size()));
    // Irregular ticks, as a busy GUI timer delivers them.
    for (int ms : {10, 29, 30, 59, 95, 400, 401, 1500, 2222}) {
        preview.Update(kT0 + Ms(ms));
        // Integer division gives the frame due: 29 ms is still frame 0, 30 ms is frame 1, and both
        // 400 and 401 ms are frame 13, whose position is 390 ms. Ticks that come late skip frames
        // instead of delaying the rest.
        EXPECT_EQ(preview.Levels(), recorded[static_cast<std::size_t>(ms / 30)]) << ms;
        EXPECT_EQ(preview.Position().time, ms / 30 * 30);
    }
    // One tick far past the end has to jump over the frames left, stop, and leave the last frame's
    // levels readable.
    EXPECT_TRUE(preview.Update(kT0 + Ms(60000)));
    EXPECT_EQ(preview.State(), PreviewState::Stopped);
    EXPECT_EQ(preview.Levels(), recorded.back());
    EXPECT_EQ(preview.Position().slot, -1);
}

TEST(CuePreview, PositionTellsStepFadeAndTimeLeft) {
    // Slots 3 and 4; step 4 fades in over 900 ms and holds 1,500 ms (50 frames).
    CueSlots cueList = MakeCueList({{0, 90, 10}, {900, 1500, 200}}, 3);
    dxCuePreview preview;
    ASSERT_TRUE(preview.Play(cueList, 3, kT0));
    struct {
        int ms, slot, fadePercent;
        std::int64_t timeLeft;
    } const rows[] = {
        {0, 3, 100, 90},    {89, 3, 100, 30},   {90, 4, 0, 1500},
        {540, 4, 50, 1050}, {990, 4, 100, 600}, {1589, 4, 100, 30},
    };
    // Values belong to the frame on show, not to the exact clock time. At 540 ms step 4 is 450 ms
    // in: half of its 900 ms fade, with 1,500 - 450 = 1,050 ms left. At 1,589 ms the frame is the
    // one of 1,560 ms, 1,470 ms into the step, so 30 ms are left. A step without a fade reads 100
    // percent from its first frame.
    for (const auto& row : rows) {
        preview.Update(kT0 + Ms(row.ms));
        PreviewPosition p = preview.Position();
        EXPECT_EQ(p.slot, row.slot) << row.ms;
        EXPECT_EQ(p.fadePercent, row.fadePercent) << row.ms;
        EXPECT_EQ(p.stepTimeLeft, row.timeLeft) << row.ms;
    }
}

TEST(CuePreview, PauseHoldsTheFrameAndResumeGoesOnWhereItStood) {
    CueSlots cueList = MakeCueList({{3000, 6000, 255}});
    std::vector<DmxLevels> recorded = RecordedFrames(cueList);
    dxCuePreview preview;
    preview.Play(cueList, 0, kT0);
    preview.Pause(kT0 + Ms(300));
    EXPECT_EQ(preview.State(), PreviewState::Paused);
    EXPECT_FALSE(preview.Update(kT0 + Ms(5000)));
    EXPECT_EQ(preview.Levels(), recorded[10]);
    preview.Resume(kT0 + Ms(5000));
    // The 4,700 ms spent paused do not count: 300 ms before the pause and 60 ms after it make 360
    // ms, which is frame 12.
    preview.Update(kT0 + Ms(5000 + 60));
    EXPECT_EQ(preview.Levels(), recorded[12]);
    preview.Stop();
    EXPECT_EQ(preview.State(), PreviewState::Stopped);
    EXPECT_FALSE(preview.Update(kT0 + Ms(9000)));
}

TEST(CuePreview, NextStepJumpsToTheFrameThatLoadsIt) {
    CueSlots cueList = MakeCueList({{0, 5000, 10}, {600, 5000, 200}, {0, 100, 30}});
    std::vector<DmxLevels> recorded = RecordedFrames(cueList);
    dxCuePreview preview;
    preview.Play(cueList, 0, kT0);
    preview.Update(kT0 + Ms(1000));
    preview.NextStep(kT0 + Ms(1000));
    EXPECT_EQ(preview.Position().slot, 1);
    EXPECT_EQ(preview.Levels(), recorded[167]); // 5,000 ms hold = 167 frames
    // The jump moves the time base: the new step starts at the moment of the call, so 300 ms later
    // is frame 167 + 10, although only 1,300 ms have passed since Play.
    preview.Update(kT0 + Ms(1000 + 300));
    EXPECT_EQ(preview.Levels(), recorded[177]);
    // Paused, it stays paused on the new step.
    preview.Pause(kT0 + Ms(1400));
    preview.NextStep(kT0 + Ms(1500));
    EXPECT_EQ(preview.State(), PreviewState::Paused);
    // Two holds of 167 frames come before the third step, so its first frame is 334.
    EXPECT_EQ(preview.Levels(), recorded[334]);
    // Without a loop there is nothing behind the last step, so the same call ends the playback,
    // even from a pause.
    preview.NextStep(kT0 + Ms(1600));
    EXPECT_EQ(preview.State(), PreviewState::Stopped);
}

TEST(CuePreview, LoopStartsOverOnTheSameGrid) {
    CueSlots cueList = MakeCueList({{0, 90, 10}, {0, 60, 20}});
    dxCuePreview preview;
    preview.SetLoop(true);
    preview.Play(cueList, 0, kT0);
    ASSERT_EQ(preview.FrameCount(), 5);
    // The run has 3 + 2 frames, 150 ms in all. At 180 ms the second run is at its frame 1, so 5 +
    // 2 frames have been shown, and the next is due at 7 * 30 ms from the first start: going round
    // adds no delay.
    preview.Update(kT0 + Ms(5 * 30 + 30));
    EXPECT_EQ(preview.State(), PreviewState::Playing);
    EXPECT_EQ(preview.Position().slot, 0);
    EXPECT_EQ(preview.Position().time, 30);
    EXPECT_EQ(preview.FramesShown(), 7);
    EXPECT_EQ(preview.NextFrameDue(), kT0 + Ms(7 * 30));
}

// A loop plays the whole cuelist again from its first step, also after a
// playback from a later step, each run its recording's frames; Next Step at
// the last step goes round too. Without a step in slot 1, the steps played
// are played again.
TEST(CuePreview, LoopPlaysTheCuelistAgainFromItsFirstStep) {
    CueSlots cueList = MakeCueList({{0, 60, 10}, {0, 60, 20}, {0, 60, 30}});
    const std::vector<DmxLevels> whole = RecordedFrames(cueList);
    ASSERT_EQ(whole.size(), 6u);
    dxCuePreview preview;
    preview.SetLoop(true);
    preview.Play(cueList, 2, kT0);
    EXPECT_EQ(preview.FrameCount(), 2);

    const Clock::time_point secondRun = kT0 + Ms(2 * 30);
    preview.Update(secondRun);
    EXPECT_EQ(preview.State(), PreviewState::Playing);
    EXPECT_EQ(preview.Position().slot, 0);
    EXPECT_EQ(preview.FrameCount(), 6);
    EXPECT_EQ(preview.Levels(), whole[0]);
    preview.Update(secondRun + Ms(3 * 30));
    EXPECT_EQ(preview.Position().slot, 1);
    EXPECT_EQ(preview.Levels(), whole[3]);
    // Eleven frames into the whole list, whose runs take six: one full run is skipped over and the
    // next stands at its frame 5, the last. The frame due after it, number 12, opens another run.
    preview.Update(secondRun + Ms(6 * 30 + 5 * 30));
    EXPECT_EQ(preview.Position().slot, 2);
    EXPECT_EQ(preview.Levels(), whole[5]);
    EXPECT_EQ(preview.NextFrameDue(), secondRun + Ms(12 * 30));

    preview.NextStep(secondRun + Ms(11 * 30 + 10));
    EXPECT_EQ(preview.State(), PreviewState::Playing);
    EXPECT_EQ(preview.Position().slot, 0);
    EXPECT_EQ(preview.Levels(), whole[0]);

    CueSlots later = MakeCueList({{0, 60, 10}, {0, 60, 20}}, 3);
    // The loop setting outlasts a new Play. Slot 0 is free in this list, so the run that repeats
    // is the one from slot 4, again two frames long.
    preview.Play(later, 4, kT0);
    preview.Update(kT0 + Ms(2 * 30));
    EXPECT_EQ(preview.Position().slot, 4);
    EXPECT_EQ(preview.FrameCount(), 2);
}

// The status after a playback: an end says after which step, a stop says
// nothing, and the next playback forgets the end.
TEST(CuePreview, AnEndSaysAfterWhichStepAndAStopSaysNothing) {
    CueSlots cueList = MakeCueList({{0, 90, 10}, {900, 1500, 200}}, 3);
    auto status = [](const dxCuePreview& preview) {
        return PreviewStatusText(preview.State(), preview.Position());
    };
    dxCuePreview preview;
    preview.Play(cueList, 3, kT0);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the text open.
    EXPECT_EQ(status(preview).rfind("Step 4, ", 0), 0u) << status(preview);
    preview.Update(kT0 + Ms(60000));
    EXPECT_EQ(status(preview), "Ended after step 5");
    EXPECT_EQ(preview.Position().slot, -1);

    preview.Play(cueList, 4, kT0);
    EXPECT_EQ(preview.Position().endedAfterSlot, -1);
    // Stepping past the last step counts as an end and is reported like one reached by the clock;
    // only Stop leaves the status empty.
    preview.NextStep(kT0 + Ms(100));
    EXPECT_EQ(status(preview), "Ended after step 5");

    preview.Play(cueList, 3, kT0);
    preview.Update(kT0 + Ms(60));
    preview.Stop();
    EXPECT_EQ(status(preview), "");
    EXPECT_EQ(preview.Position().endedAfterSlot, -1);
}

TEST(CuePreview, NothingToPlayFromAFreeSlot) {
    CueSlots cueList = MakeCueList({{0, 90, 10}});
    dxCuePreview preview;
    // The only step is in slot 0, so Play has to refuse the free slot right behind it as well as a
    // negative number.
    for (int slot : {-1, 1, 99, 100})
        EXPECT_FALSE(preview.Play(cueList, slot, kT0)) << slot;
    EXPECT_EQ(preview.State(), PreviewState::Stopped);
    EXPECT_EQ(preview.Position().slot, -1);
}

} // namespace
