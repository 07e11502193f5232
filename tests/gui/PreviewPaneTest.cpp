// The Preview menu's commands on a bare frame with the cue notebook and the
// status bar, without the editor's window: what Play/Pause takes from the
// notebook, the pane made by the first play, and the kept output setting.

#include "PreviewPane.h"

#include "ChannelDisplay.h"
#include "CommandIds.h"
#include "CueList.h"
#include "CueWorkspace.h"
#include "Prompter.h"
#include "Show.h"
#include "StatusFields.h"
#include "TestLevels.h"

#include <gtest/gtest.h>
#include <wx/aui/aui.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/statusbr.h>

namespace {

struct FakeOutput : DmxOutput {
    void Send(const DmxLevels& levels) override { last = levels; }
    OutputState State() const override { return OutputState::Connected; }
    DmxLevels last{};
};

class ToldPrompter : public dxPrompter {
public:
    bool AskPath(const dxFileRequest&, wxString&) override { return false; }
    int Ask(const dxQuestion&) override { return wxID_CANCEL; }
    void Tell(const wxString& message, const wxString&) override { told.push_back(message); }
    std::vector<wxString> told;
};

class EditorLevelsHost : public dxPreviewHost {
public:
    const DmxLevels& EditorLevels() const override { return levels; }
    DmxLevels levels = Levels(7);
};

bool PumpUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 600 && !done(); ++round) {
        wxYield();
        wxMilliSleep(5);
    }
    return done();
}

class PreviewPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        wxConfigBase::Get()->DeleteGroup("/Preview");
        status.Create();
        manager.SetManagedWindow(frame);
        cues.Create(manager);
        cues.ShowMode(ViewMode::kButtons, false);
        preview.BindCommands(*frame);
        preview.SetOutputMaker([this](unsigned) {
            auto made = std::make_unique<FakeOutput>();
            output = made.get();
            return made;
        });
        manager.Update();
        frame->Show();
        show.m_cueLists[0].PutStep(0, 0, 100, Levels(50));
        show.m_cueLists[0].PutStep(1, 0, 5000, Levels(100));
    }
    // The frame goes at the next idle time, after the members that live in it.
    void TearDown() override {
        manager.UnInit();
        frame->Destroy();
        wxConfigBase::Get()->DeleteGroup("/Preview");
    }

    bool Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        return frame->ProcessWindowEvent(event);
    }
    bool Checked(int id) {
        wxUpdateUIEvent event(id);
        frame->ProcessWindowEvent(event);
        return event.GetChecked();
    }
    wxString PreviewStatus() const { return frame->GetStatusBar()->GetStatusText(3); }

    ::Show show;
    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, "Preview pane", wxDefaultPosition, wxSize(800, 600));
    wxAuiManager manager;
    dxStatusFields status{*frame};
    dxCueWorkspace cues{*frame, show, [](int, int) {}, [](int, int) {}};
    ToldPrompter prompter;
    EditorLevelsHost host;
    dxPreviewPane preview{manager, host, show, cues, status, prompter};
    FakeOutput* output = nullptr;
};

} // namespace

// The first play makes the pane and shows it; the selected page's cuelist
// plays from its selected row, its row is marked, the timer runs it on, and
// Stop ends it.
TEST_F(PreviewPaneTest, PlayPausePlaysTheSelectedPagesCuelistFromItsSelectedRow) {
    EXPECT_EQ(preview.Display(), nullptr);
    cues.SelectStepOf(0, 1);
    ASSERT_TRUE(Command(kIdPreviewPlayPause));
    ASSERT_NE(preview.Display(), nullptr);
    EXPECT_TRUE(manager.GetPane("Preview").IsShown());
    EXPECT_EQ(preview.Controller().PlayingList(), 0);
    EXPECT_EQ(preview.Preview().Position().slot, 1);
    EXPECT_EQ(preview.Display()->GetLevels(), Levels(100));
    EXPECT_TRUE(PumpUntil([this] { return PreviewStatus().StartsWith("Step 2, "); }))
        << PreviewStatus();

    ASSERT_TRUE(Command(kIdPreviewPlayPause));
    EXPECT_EQ(preview.Preview().State(), PreviewState::Paused);
    ASSERT_TRUE(Command(kIdPreviewStop));
    EXPECT_EQ(preview.Preview().State(), PreviewState::Stopped);
    EXPECT_EQ(preview.Controller().PlayingList(), -1);
}

// Output to OLA is a check item kept in the settings; what goes out is the
// Editor pane's while nothing plays.
TEST_F(PreviewPaneTest, OutputToOlaIsACheckItemThatIsKept) {
    EXPECT_FALSE(Checked(kIdOutputToOla));
    ASSERT_TRUE(Command(kIdOutputToOla));
    EXPECT_TRUE(Checked(kIdOutputToOla));
    EXPECT_TRUE(wxConfigBase::Get()->ReadBool("/Preview/OutputToOla", false));
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->last, Levels(7));
    EXPECT_EQ(PreviewStatus(), "OLA: universe 1");

    ASSERT_TRUE(Command(kIdOutputToOla));
    EXPECT_FALSE(Checked(kIdOutputToOla));
    EXPECT_FALSE(wxConfigBase::Get()->ReadBool("/Preview/OutputToOla", true));
}
