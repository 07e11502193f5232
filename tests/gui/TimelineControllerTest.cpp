// The Timeline's room on a bare frame with the cue notebook, without the
// editor's window: what the pane is given to show, the pane made when first
// shown, and a step chosen on it.

#include "TimelineController.h"

#include "CommandIds.h"
#include "CueList.h"
#include "CueWorkspace.h"
#include "PreviewController.h"
#include "Show.h"
#include "TestLevels.h"
#include "TimelinePane.h"

#include <gtest/gtest.h>
#include <set>
#include <wx/aui/aui.h>
#include <wx/frame.h>

namespace {

using Clock = dxPreviewController::Clock;
const Clock::time_point kT0 = Clock::time_point(std::chrono::hours(1));

class ScriptedTimelineWindow : public dxTimelineWindow {
public:
    bool IsEditorChannelSelected(int channel) const override { return selected.count(channel); }
    void LoadStepIntoEditor(int cueList, int slot) override { loaded = {cueList, slot}; }
    std::set<int> selected;
    std::pair<int, int> loaded{-1, -1};
};

class TimelineControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager.SetManagedWindow(frame);
        cues.Create(manager);
        cues.ShowMode(ViewMode::kButtons, false);
        timeline.BindCommands(*frame);
        manager.Update();
        frame->Show();
        for (int slot = 0; slot < 3; ++slot)
            show.m_cueLists[0].PutStep(slot, 0, 3000, Levels(static_cast<std::uint8_t>(slot)));
    }
    // The frame goes at the next idle time, after the members that live in it.
    void TearDown() override {
        manager.UnInit();
        frame->Destroy();
    }

    bool Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        return frame->ProcessWindowEvent(event);
    }

    ::Show show;
    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, "Timeline", wxDefaultPosition, wxSize(800, 600));
    wxAuiManager manager;
    dxCueWorkspace cues{*frame, show, [](int, int) {}, [](int, int) {}};
    dxPreviewController preview;
    ScriptedTimelineWindow window;
    dxTimelineController timeline{manager, window, show, cues, preview};
};

} // namespace

// The selected page's cuelist and row, the first selected channels up to
// the curves the pane draws, and the playhead only while the preview plays
// that cuelist.
TEST_F(TimelineControllerTest, TheSubjectIsTheSelectedPageWithThePreviewsPlace) {
    cues.SelectStepOf(0, 1);
    for (int channel : {3, 1, 9, 10, 11, 12, 13, 14, 15, 16, 17})
        window.selected.insert(channel);
    TimelineSubject subject = timeline.SubjectNow();
    EXPECT_EQ(subject.cueList, &show.m_cueLists[0]);
    EXPECT_EQ(subject.selectedSlot, 1);
    ASSERT_EQ(subject.channels.size(), static_cast<size_t>(dxTimelinePane::kMaxCurves));
    EXPECT_EQ(subject.channels.front(), 1);
    EXPECT_EQ(subject.channels[1], 3);
    EXPECT_EQ(subject.playhead.slot, -1);

    preview.Play(show.m_cueLists[0], 0, 1, kT0);
    EXPECT_EQ(timeline.SubjectNow().playhead.slot, 1);
    EXPECT_EQ(timeline.SubjectNow().playhead.stepTimeLeft, 3000);
    preview.Stop(kT0, DmxLevels{});
    EXPECT_EQ(timeline.SubjectNow().playhead.slot, -1);
    // Another cuelist playing is not this one's.
    show.m_cueLists[1].PutStep(0, 0, 3000, Levels(9));
    preview.Play(show.m_cueLists[1], 1, 0, kT0);
    EXPECT_EQ(timeline.SubjectNow().playhead.slot, -1);
}

// View > Timeline makes the pane and then closes and shows it; a step chosen
// on it becomes the current one, highlighted, and is loaded.
TEST_F(TimelineControllerTest, ThePaneIsMadeWhenShownAndAChosenStepBecomesCurrent) {
    EXPECT_EQ(timeline.Pane(), nullptr);
    EXPECT_FALSE(timeline.IsShown());
    ASSERT_TRUE(Command(kIdViewTimeline));
    ASSERT_NE(timeline.Pane(), nullptr);
    EXPECT_TRUE(manager.GetPane("Timeline").IsShown());
    ASSERT_TRUE(Command(kIdViewTimeline));
    EXPECT_FALSE(timeline.IsShown());

    timeline.SelectStep(2);
    EXPECT_EQ(cues.CurCueList(), 0);
    EXPECT_EQ(cues.CurStep(), 2);
    EXPECT_EQ(cues.SelectedStepOf(0), 2);
    EXPECT_EQ(window.loaded, std::make_pair(0, 2));
}
