// The preview as the user drives it: real keys, the "Preview" pane, the
// marked row, the status line, and what "Output to OLA" sends.

#include "ChannelDisplay.h"
#include "GuiTestSupport.h"

#include <wx/config.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

namespace {

// Stands in for OLA: keeps what the frame hands over.
class RecordingOutput : public DmxOutput {
public:
    // The list belongs to the fixture, not to the output. Outputs made one after another append to
    // the same list, so the record survives when one is replaced.
    RecordingOutput(std::vector<DmxLevels>* sent, OutputState state)
        : m_sent(sent), m_state(state) {}
    void Send(const DmxLevels& levels) override { m_sent->push_back(levels); }
    OutputState State() const override { return m_state; }

private:
    std::vector<DmxLevels>* m_sent;
    OutputState m_state;
};

// Types an answer into a text entry dialog and confirms it.
class AnswerText : public wxExpectModalBase<wxTextEntryDialog, AnswerText> {
public:
    explicit AnswerText(const wxString& value) : m_value(value) {}

protected:
    // The test hook calls this in place of showing the dialog, and the returned id is what
    // ShowModal gives its caller. The value has to be set here, before the caller reads it.
    int OnInvoked(wxTextEntryDialog* dialog) const override {
        dialog->SetValue(m_value);
        return wxID_OK;
    }

private:
    wxString m_value;
};

class PreviewTest : public EditorFrameTest {
protected:
    // The base goes first, as it makes the frame whose cuelist is filled here. The 3000 ms steps
    // leave time to check a running playback; the last one, of 90 ms, is short enough to end by
    // itself within a test.
    void SetUp() override {
        EditorFrameTest::SetUp();
        Slots(0).PutStep(0, 0, 3000, Levels(100));
        Slots(0).PutStep(1, 600, 3000, Levels(200));
        Slots(0).PutStep(2, 0, 90, Levels(30));
    }
    // The output switch and the universe are kept in the settings, so they are cleared to keep one
    // test from starting with another's choices.
    void TearDown() override {
        wxConfigBase::Get()->DeleteGroup("/Preview");
        EditorFrameTest::TearDown();
    }

    const dxCuePreview& Preview() const { return m_frame->Preview(); }
    // Playback and OLA state share this one field, so the text expected depends on both.
    wxString PreviewStatus() const { return m_frame->GetStatusBar()->GetStatusText(3); }
    // Null until the pane is first shown.
    dxChannelDisplay* PreviewPane() const {
        return static_cast<dxChannelDisplay*>(wxWindow::FindWindowById(6187, m_frame));
    }
    // For an unknown name wxAUI returns an invalid entry, not null; IsOk() tells them apart.
    wxAuiPaneInfo& PreviewPaneInfo() const {
        return wxAuiManager::GetManager(m_frame)->GetPane("Preview");
    }
    // The key goes to the window that has the focus, so a test must place the focus first. The
    // result is false if done does not come true in time.
    bool PressUntil(int key, int modifiers, const std::function<bool()>& done) {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        return PumpUntil(done);
    }
    // Call this before switching the output on, since the maker is used when an output is made.
    // Each making notes its universe, so m_universes also shows how often that happened.
    void UseRecordingOutput(OutputState state = OutputState::Connected) {
        m_frame->SetOutputMaker([this, state](unsigned universe) {
            m_universes.push_back(universe);
            return std::make_unique<RecordingOutput>(&m_sent, state);
        });
    }

    std::vector<DmxLevels> m_sent;
    std::vector<unsigned> m_universes;
};

TEST_F(PreviewTest, KeysPlayPauseGoOnAndStopWithoutChangingTheShow) {
    SelectRow(0, 0);
    // A copy, to compare with the show after the playback.
    const DmxLevels editorBefore = m_frame->GetShow().m_cueLists[0].Step(0).levels;
    ClickIntoTheEditorPane();

    ASSERT_TRUE(PressUntil(WXK_SPACE, wxMOD_NONE,
                           [&] { return Preview().State() == PreviewState::Playing; }));
    EXPECT_TRUE(PumpUntil([&] { return PreviewPane()->GetLevels() == Levels(100); }));
    EXPECT_EQ(PlayingSlot(0), 0);
    EXPECT_NE(CueList(0)->GetItemBackgroundColour(0), CueList(0)->GetItemBackgroundColour(1));
    // Step 1 has a fade time of 0, so it stands at 100% from its start.
    EXPECT_TRUE(PreviewStatus().StartsWith("Step 1, fade 100%, ")) << PreviewStatus();

    ASSERT_TRUE(PressUntil(WXK_SPACE, wxMOD_NONE,
                           [&] { return Preview().State() == PreviewState::Paused; }));
    EXPECT_TRUE(PreviewStatus().StartsWith("Paused: Step 1")) << PreviewStatus();

    // Going on to the next step keeps the pause. Time stands still, so the whole status text can
    // be compared: step 2 is at the very start of its fade with its full 3000 ms left.
    ASSERT_TRUE(
        PressUntil(WXK_RIGHT, wxMOD_CONTROL, [&] { return Preview().Position().slot == 1; }));
    EXPECT_EQ(PreviewStatus(), "Paused: Step 2, fade 0%, 3.0s left");
    EXPECT_TRUE(PumpUntil([&] { return PlayingSlot(0) == 1; }));

    ASSERT_TRUE(PressUntil(WXK_ESCAPE, wxMOD_NONE,
                           [&] { return Preview().State() == PreviewState::Stopped; }));
    EXPECT_EQ(PlayingSlot(0), -1);
    EXPECT_EQ(PreviewStatus(), "");
    EXPECT_EQ(m_frame->GetShow().m_cueLists[0].Step(0).levels, editorBefore);
    EXPECT_EQ(m_frame->CurStep(), 0);
    EXPECT_EQ(CueList(0)->SelectedStep(), 0);
}

TEST_F(PreviewTest, PlaysFromTheSelectedStepToTheEnd) {
    SelectRow(0, 2);
    ASSERT_TRUE(Command(6180));
    // Three frames of 30 ms, those of step 3 alone, then the playback ends
    // by itself, however late the ticks come.
    EXPECT_EQ(Preview().FrameCount(), 3);
    ASSERT_TRUE(PumpUntil([&] { return Preview().State() == PreviewState::Stopped; }));
    // A playback that ends by itself leaves its last frame in the pane.
    EXPECT_TRUE(PumpUntil([&] { return PreviewPane()->GetLevels() == Levels(30); }));
    EXPECT_EQ(PlayingSlot(0), -1);
    // Slots count from 0 and the status from 1, so slot 2 is step 3.
    EXPECT_EQ(PreviewStatus(), "Ended after step 3");
}

TEST_F(PreviewTest, PaneClosesAndComesBackFromTheViewMenu) {
    EXPECT_EQ(PreviewPane(), nullptr); // made when first shown
    ASSERT_TRUE(Command(6185));
    wxAuiPaneInfo& pane = PreviewPaneInfo();
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(pane.caption, "Preview");
    EXPECT_TRUE(pane.HasCloseButton());
    // Hide() only marks the pane; Update() applies it. The window itself is kept, so the command
    // has only to show it again.
    pane.Hide();
    wxAuiManager::GetManager(m_frame)->Update();
    EXPECT_FALSE(PreviewPane()->IsShownOnScreen());
    ASSERT_TRUE(Command(6185));
    EXPECT_TRUE(PreviewPaneInfo().IsShown());
}

TEST_F(PreviewTest, OlaOutputFollowsTheEditorPaneAndThePreviewAndIsKept) {
    UseRecordingOutput();
    ASSERT_TRUE(Command(6183));
    // The default given is the opposite of the value expected, so a missing entry fails too. The
    // reads below do the same.
    EXPECT_TRUE(wxConfigBase::Get()->ReadBool("/Preview/OutputToOla", false));
    // Menu check marks are set by update events, which this sends at once instead of waiting for
    // idle time.
    m_frame->UpdateWindowUI();
    EXPECT_TRUE(m_frame->GetMenuBar()->IsChecked(6183));
    EXPECT_EQ(m_universes, std::vector<unsigned>{1});

    SelectRow(0, 1); // loads step 2's levels into the Editor pane
    EXPECT_TRUE(PumpUntil([&] { return !m_sent.empty() && m_sent.back() == Levels(200); }));
    EXPECT_EQ(PreviewStatus(), "OLA: universe 1");

    CueList(0)->SelectStep(2); // step 3 alone, as a click on its row selects it
    Pump(10);
    ASSERT_TRUE(Command(6180));
    EXPECT_TRUE(PumpUntil([&] { return Preview().State() == PreviewState::Stopped; }));
    // The whole record is searched, because other frames may have followed by the time the
    // playback has ended.
    EXPECT_NE(std::find(m_sent.begin(), m_sent.end(), Levels(30)), m_sent.end());
    // Stopped, the Editor pane's levels go out again.
    EXPECT_TRUE(PumpUntil([&] { return m_sent.back() == Levels(30); }))
        << int(m_sent.back()[0]) << " " << m_sent.size();

    { wxTEST_DIALOG(Command(6184), AnswerText("7")); }
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("/Preview/OlaUniverse", 0), 7);
    // A new universe while the output is on makes a second output; the earlier one was for
    // universe 1.
    EXPECT_EQ(m_universes, (std::vector<unsigned>{1, 7}));

    ASSERT_TRUE(Command(6183));
    EXPECT_FALSE(wxConfigBase::Get()->ReadBool("/Preview/OutputToOla", true));
    // With the output off, the playback's own text is left in the field.
    EXPECT_EQ(PreviewStatus(), "Ended after step 3");
}

TEST_F(PreviewTest, OlaNotRunningShowsInTheStatusBar) {
    UseRecordingOutput(OutputState::NotRunning);
    ASSERT_TRUE(Command(6183));
    EXPECT_EQ(PreviewStatus(), "OLA: not running");
    SelectRow(0, 0);
    ASSERT_TRUE(Command(6180));
    // While playing, the playback's text comes first and the OLA state follows after two spaces.
    EXPECT_TRUE(PreviewStatus().EndsWith("  OLA: not running")) << PreviewStatus();
    ASSERT_TRUE(Command(6181));
    ASSERT_TRUE(Command(6183));
}

} // namespace
