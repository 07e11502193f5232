// The preview without the editor's window: the time is the test's, the OLA
// output a fake that keeps what it was sent, and the window a recorder.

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

class RecordingWindow : public dxPreviewWindow {
public:
    void ShowPreviewLevels(const DmxLevels& levels) override { shown.push_back(levels); }
    const DmxLevels& EditorLevels() const override { return editor; }
    void MarkPlayingStep(int cueList, int slot) override { marked = {cueList, slot}; }
    void ShowPreviewPane() override { ++paneShown; }
    void ShowPreviewStatus(const wxString& text) override { status = text; }
    void ArmPreviewTimer(int periodMs) override { period = periodMs; }

    std::vector<DmxLevels> shown;
    DmxLevels editor = Levels(5);
    std::pair<int, int> marked{-1, -1};
    int paneShown = 0;
    wxString status;
    int period = -1;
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
    RecordingWindow window;
    dxPreviewController preview{window};
    std::vector<unsigned> universes;
    std::vector<DmxLevels> sent;
};

} // namespace

// The pane comes first, the ticks follow the playback at their fast period,
// the row of the step playing is marked, and the last frame still shows
// when the playback ends within a tick; then the ticks stop.
TEST_F(PreviewControllerTest, PlaysTheCuelistAsTheTimePasses) {
    preview.PlayPause(&cueList, 3, -1, kT0);
    EXPECT_EQ(window.paneShown, 1);
    EXPECT_EQ(preview.PlayingList(), 3);
    EXPECT_EQ(preview.Preview().State(), PreviewState::Playing);
    EXPECT_EQ(window.period, dxPreviewController::kPlayingTickMs);
    ASSERT_FALSE(window.shown.empty());
    EXPECT_EQ(window.shown.back(), Levels(50));
    EXPECT_EQ(window.marked, std::make_pair(3, 0));

    preview.Tick(kT0 + Ms(150));
    EXPECT_EQ(window.shown.back(), Levels(100));
    EXPECT_EQ(window.marked, std::make_pair(3, 1));

    preview.PlayPause(&cueList, 3, -1, kT0 + Ms(160));
    EXPECT_EQ(preview.Preview().State(), PreviewState::Paused);
    preview.PlayPause(&cueList, 3, -1, kT0 + Ms(5000));
    EXPECT_EQ(preview.Preview().State(), PreviewState::Playing);

    preview.Tick(kT0 + Ms(10000));
    EXPECT_EQ(preview.Preview().State(), PreviewState::Stopped);
    EXPECT_EQ(window.shown.back(), Levels(100));
    EXPECT_EQ(preview.PlayingList(), -1);
    EXPECT_EQ(window.period, 0);
}

// Stop clears the pane; a loop goes round to the cuelist's first step and
// marks its row.
TEST_F(PreviewControllerTest, StopClearsThePaneAndALoopGoesRound) {
    preview.PlayPause(&cueList, 2, 1, kT0);
    preview.Stop(kT0 + Ms(20));
    EXPECT_EQ(window.shown.back(), DmxLevels{});

    preview.SetLoop(true);
    preview.PlayPause(&cueList, 2, 1, kT0);
    preview.Tick(kT0 + Ms(150));
    EXPECT_EQ(preview.Preview().State(), PreviewState::Playing);
    EXPECT_EQ(window.marked, std::make_pair(2, 0));
    EXPECT_EQ(window.shown.back(), Levels(50));
    EXPECT_EQ(window.period, dxPreviewController::kPlayingTickMs);
}

// Nothing plays from a slot without a step, nor without a cuelist.
TEST_F(PreviewControllerTest, AFreeSlotPlaysNothing) {
    preview.PlayPause(&cueList, 0, 5, kT0);
    preview.PlayPause(nullptr, -1, -1, kT0);
    EXPECT_EQ(window.paneShown, 0);
    EXPECT_EQ(preview.Preview().State(), PreviewState::Stopped);
    EXPECT_EQ(window.period, 0);
}

// The output sends the Editor pane's levels while nothing plays, the
// preview's while it plays, to the universe chosen; it is made again for a
// new universe, and the ticks stop with it.
TEST_F(PreviewControllerTest, TheOutputSendsWhatPlaysOrElseTheEditorPane) {
    preview.SwitchOutput(true, kT0);
    EXPECT_TRUE(preview.OutputsToOla());
    EXPECT_EQ(universes, std::vector<unsigned>{1});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back(), Levels(5));
    EXPECT_EQ(window.period, dxPreviewController::kOutputTickMs);
    EXPECT_EQ(window.status, "OLA: universe 1");

    preview.PlayPause(&cueList, 0, 1, kT0);
    EXPECT_EQ(sent.back(), Levels(100));
    preview.Stop(kT0 + Ms(20));
    EXPECT_EQ(sent.back(), Levels(5));
    EXPECT_EQ(window.period, dxPreviewController::kOutputTickMs);

    preview.SetUniverse(7, kT0 + Ms(40));
    EXPECT_EQ(universes, (std::vector<unsigned>{1, 7}));
    EXPECT_EQ(window.status, "OLA: universe 7");
    preview.SwitchOutput(false, kT0 + Ms(80));
    EXPECT_EQ(window.period, 0);
    EXPECT_EQ(window.status, "");
    preview.SetUniverse(9, kT0 + Ms(120));
    EXPECT_EQ(universes, (std::vector<unsigned>{1, 7}));
}
