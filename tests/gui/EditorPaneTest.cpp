// The two channel panes inside the main window: the keypad keys typed as a
// user would, the status field that echoes them, and drags on each pane.

#include "ChannelEditor.h"
#include "CommandIds.h"
#include "GuiTestSupport.h"

#include <wx/uiaction.h>

namespace {

class EditorPaneTest : public EditorFrameTest {
protected:
    dxChannelEditor* Editor() const {
        return dynamic_cast<dxChannelEditor*>(wxWindow::FindWindowById(6063, m_frame));
    }
    dxChannelDisplay* DeviceDisplay() const {
        return dynamic_cast<dxChannelDisplay*>(wxWindow::FindWindowById(6062, m_frame));
    }
    wxString StatusText() const { return m_frame->GetStatusBar()->GetStatusText(0); }

    void Type(const std::vector<int>& keys) {
        wxUIActionSimulator sim;
        for (int key : keys)
            sim.Char(key);
    }

    // Drags with Ctrl held from a point of the pane, up by the given pixels.
    void CtrlDragUp(dxChannelDisplay* pane, wxPoint from, int pixels) {
        wxUIActionSimulator sim;
        wxPoint at = pane->ClientToScreen(from);
        sim.MouseMove(at);
        Pump(30);
        sim.KeyDown(WXK_CONTROL);
        sim.MouseDown();
        Pump(30);
        sim.MouseMove(at - wxPoint(0, pixels));
        Pump(30);
        sim.MouseUp();
        sim.KeyUp(WXK_CONTROL);
        Pump(100);
    }

    std::vector<int> SelectedChannels() const {
        std::vector<int> selected;
        for (int channel = 1; channel <= 512; ++channel)
            if (Editor()->IsSelected(channel))
                selected.push_back(channel);
        return selected;
    }
};

std::vector<int> Channels(int first, int last) {
    std::vector<int> channels;
    for (int channel = first; channel <= last; ++channel)
        channels.push_back(channel);
    return channels;
}

} // namespace

TEST_F(EditorPaneTest, TypedCommandShowsWhileTypedAndSetsChannelsOnEnter) {
    ClickIntoTheEditorPane();
    Type({'1', '0', 't', '2', '0', '\'', '5'});
    EXPECT_TRUE(PumpUntil([&] { return StatusText() == "10 -> 20 @ 5"; })) << StatusText();
    Type({WXK_RETURN});
    ASSERT_TRUE(PumpUntil([&] { return StatusText() == "-"; })) << StatusText();

    DmxLevels expected = Levels(0);
    for (int channel = 10; channel <= 20; ++channel)
        expected[channel - 1] = 127;
    EXPECT_EQ(Editor()->GetLevels(), expected);
    EXPECT_EQ(SelectedChannels(), Channels(10, 20));
}

TEST_F(EditorPaneTest, FullSetsTheSelectionAtOnceAndBackspaceTakesTheLastKey) {
    ClickIntoTheEditorPane();
    Type({'3', '4', WXK_BACK});
    EXPECT_TRUE(PumpUntil([&] { return StatusText() == "3"; })) << StatusText();
    Type({'f'});
    ASSERT_TRUE(PumpUntil([&] { return StatusText() == "-"; })) << StatusText();
    EXPECT_EQ(Editor()->GetLevels()[2], 255);
    EXPECT_EQ(SelectedChannels(), std::vector<int>{3});

    Type({WXK_BACK});
    Pump(100);
    EXPECT_EQ(StatusText(), "-");

    ASSERT_TRUE(Command(kIdClearEditor));
    EXPECT_EQ(Editor()->GetLevels(), Levels(0));
    EXPECT_EQ(SelectedChannels(), std::vector<int>{});
}

// Ctrl keeps channels 3 and 4 selected when the drag adds channel 5.
TEST_F(EditorPaneTest, DraggingSelectedChannelsUpRaisesThem4StepsPerPixel) {
    for (int id : std::initializer_list<int>{kIdKeypad0 + 3, kIdKeypadThru, kIdKeypad0 + 4,
                                             kIdKeypadAt, kIdKeypad0 + 2, kIdKeypadEnter})
        ASSERT_TRUE(Command(id));
    ASSERT_EQ(SelectedChannels(), Channels(3, 4));
    ASSERT_EQ(Editor()->GetLevels()[2], 51);

    CtrlDragUp(Editor(), wxPoint(4 * 32 + 10, 16 + 30), 10);
    EXPECT_EQ(SelectedChannels(), Channels(3, 5));
    EXPECT_EQ(Editor()->GetLevels()[2], 91);
    EXPECT_EQ(Editor()->GetLevels()[3], 91);
    EXPECT_EQ(Editor()->GetLevels()[4], 40);
}

TEST_F(EditorPaneTest, DeviceDmxPaneIgnoresGestures) {
    DmxLevels live = Levels(100);
    DeviceDisplay()->SetLevels(live);
    wxUIActionSimulator sim;
    sim.MouseMove(DeviceDisplay()->ClientToScreen(wxPoint(10, 30)));
    Pump(30);
    sim.MouseClick();
    CtrlDragUp(DeviceDisplay(), wxPoint(40, 40), 8);

    EXPECT_EQ(DeviceDisplay()->GetLevels(), live);
    for (std::uint8_t flags : DeviceDisplay()->ChannelFlags())
        ASSERT_EQ(flags & 0x80, 0);
    EXPECT_EQ(Editor()->GetLevels(), Levels(0));
    EXPECT_EQ(SelectedChannels(), std::vector<int>{});
}
