// The preview without the editor's window: the time is the test's, the OLA
// output a fake that keeps what it was sent, and what the views must show is
// what each step returns.

#include "PreviewController.h"

#include "TestLevels.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Clock = dxPreviewController::Clock;
using Ms = std::chrono::milliseconds;
const Clock::time_point kT0 = Clock::time_point(std::chrono::hours(1));

struct FakeOutput : DmxOutput {
    void Send(const DmxLevels& levels) override { sent->push_back(levels); }
    OutputState State() const override { return OutputState::Connected; }
    std::vector<DmxLevels>* sent;
};

class PreviewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        cueList.PutStep(0, 0, 100, Levels(50));
        cueList.PutStep(1, 0, 100, Levels(100));
        preview.SetOutputMaker([this](unsigned universe) {
            universes.push_back(universe);
            auto output = std::make_unique<FakeOutput>();
            output->sent = &sent;
            return output;
        });
    }

    CueSlots cueList;
    const DmxLevels editor = Levels(5);
    dxPreviewController preview;
    std::vector<unsigned> universes;
    std::vector<DmxLevels> sent;
};

} // namespace

// The pane comes first, the ticks follow the playback at their fast period,
// the row of the step playing is marked, and the last frame still shows
// when the playback ends within a tick; then the row is unmarked and the
// ticks stop.
TEST_F(PreviewControllerTest, PlaysTheCuelistAsTheTimePasses) {
    dxPreviewShown shown = preview.PlayPause(&cueList, 3, -1, kT0, editor);
    EXPECT_TRUE(shown.showPane);
    EXPECT_EQ(preview.PlayingList(), 3);
    EXPECT_EQ(preview.Preview().State(), PreviewState::Playing);
    EXPECT_EQ(shown.timerPeriodMs, dxPreviewController::kPlayingTickMs);
    ASSERT_TRUE(shown.levels);
    EXPECT_EQ(*shown.levels, Levels(50));
    EXPECT_EQ(shown.playingRow, (dxPlayingRow{3, 0}));

    shown = preview.Tick(kT0 + Ms(150), editor);
    ASSERT_TRUE(shown.levels);
    EXPECT_EQ(*shown.levels, Levels(100));
    EXPECT_EQ(shown.playingRow, (dxPlayingRow{3, 1}));

    preview.PlayPause(&cueList, 3, -1, kT0 + Ms(160), editor);
    EXPECT_EQ(preview.Preview().State(), PreviewState::Paused);
    preview.PlayPause(&cueList, 3, -1, kT0 + Ms(5000), editor);
    EXPECT_EQ(preview.Preview().State(), PreviewState::Playing);

    shown = preview.Tick(kT0 + Ms(10000), editor);
    EXPECT_EQ(preview.Preview().State(), PreviewState::Stopped);
    ASSERT_TRUE(shown.levels);
    EXPECT_EQ(*shown.levels, Levels(100));
    EXPECT_EQ(shown.playingRow, (dxPlayingRow{3, -1}));
    EXPECT_EQ(preview.PlayingList(), -1);
    EXPECT_EQ(shown.timerPeriodMs, 0);
}

// Stop clears the pane; a loop goes round to the cuelist's first step and
// marks its row.
TEST_F(PreviewControllerTest, StopClearsThePaneAndALoopGoesRound) {
    preview.PlayPause(&cueList, 2, 1, kT0, editor);
    dxPreviewShown shown = preview.Stop(kT0 + Ms(20), editor);
    EXPECT_EQ(shown.levels, DmxLevels{});

    preview.SetLoop(true);
    preview.PlayPause(&cueList, 2, 1, kT0, editor);
    shown = preview.Tick(kT0 + Ms(150), editor);
    EXPECT_EQ(preview.Preview().State(), PreviewState::Playing);
    EXPECT_EQ(shown.playingRow, (dxPlayingRow{2, 0}));
    ASSERT_TRUE(shown.levels);
    EXPECT_EQ(*shown.levels, Levels(50));
    EXPECT_EQ(shown.timerPeriodMs, dxPreviewController::kPlayingTickMs);
}

// Nothing plays from a slot without a step, nor without a cuelist.
TEST_F(PreviewControllerTest, AFreeSlotPlaysNothing) {
    for (const dxPreviewShown& shown : {preview.PlayPause(&cueList, 0, 5, kT0, editor),
                                        preview.PlayPause(nullptr, -1, -1, kT0, editor)}) {
        EXPECT_FALSE(shown.showPane);
        EXPECT_EQ(shown.timerPeriodMs, 0);
    }
    EXPECT_EQ(preview.Preview().State(), PreviewState::Stopped);
}

// The output sends the Editor pane's levels while nothing plays, the
// preview's while it plays, to the universe chosen; it is made again for a
// new universe, and the ticks stop with it. While it is off, a new universe
// leaves the views as they are.
TEST_F(PreviewControllerTest, TheOutputSendsWhatPlaysOrElseTheEditorPane) {
    dxPreviewShown shown = preview.SwitchOutput(true, kT0, editor);
    EXPECT_TRUE(preview.OutputsToOla());
    EXPECT_EQ(universes, std::vector<unsigned>{1});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back(), Levels(5));
    EXPECT_EQ(shown.timerPeriodMs, dxPreviewController::kOutputTickMs);
    EXPECT_EQ(shown.status, "OLA: universe 1");

    preview.PlayPause(&cueList, 0, 1, kT0, editor);
    EXPECT_EQ(sent.back(), Levels(100));
    shown = preview.Stop(kT0 + Ms(20), editor);
    EXPECT_EQ(sent.back(), Levels(5));
    EXPECT_EQ(shown.timerPeriodMs, dxPreviewController::kOutputTickMs);

    shown = preview.SetUniverse(7, kT0 + Ms(40), editor);
    EXPECT_EQ(universes, (std::vector<unsigned>{1, 7}));
    EXPECT_EQ(shown.status, "OLA: universe 7");
    shown = preview.SwitchOutput(false, kT0 + Ms(80), editor);
    EXPECT_EQ(shown.timerPeriodMs, 0);
    EXPECT_EQ(shown.status, "");
    shown = preview.SetUniverse(9, kT0 + Ms(120), editor);
    EXPECT_EQ(universes, (std::vector<unsigned>{1, 7}));
    EXPECT_FALSE(shown.status);
    EXPECT_FALSE(shown.timerPeriodMs);
}
