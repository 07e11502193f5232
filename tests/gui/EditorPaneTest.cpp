// The two channel panes inside the main window: the keypad keys typed as a
// user would, the status field that echoes them, and drags on each pane.

#include "ChannelEditor.h"
#include "CommandIds.h"
#include "GuiTestSupport.h"

#include <map>
#include <string>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

class EditorPaneTest : public EditorFrameTest {
protected:
    // The editor is also a dxChannelDisplay, so CtrlDragUp accepts either pane. The ids tell them
    // apart: 6063 is the editor and 6062 the device display.
    dxChannelEditor* Editor() const {
        return dynamic_cast<dxChannelEditor*>(wxWindow::FindWindowById(6063, m_frame));
    }
    dxChannelDisplay* DeviceDisplay() const {
        return dynamic_cast<dxChannelDisplay*>(wxWindow::FindWindowById(6062, m_frame));
    }
    wxString StatusText() const { return m_frame->GetStatusBar()->GetStatusText(0); }

    // Takes ints so that characters and WXK codes can be mixed in one sequence. It only sends the
    // keys; callers wait for their effect.
    void Type(const std::vector<int>& keys) {
        wxUIActionSimulator sim;
        for (int key : keys)
            sim.Char(key);
    }

    // Types text as on the US layout of the test display: the signs that sit
    // above a digit or "=" take Shift.
    void TypeText(const std::string& text) {
        const std::map<char, char> shifted = {{'@', '2'}, {'+', '='}, {'*', '8'}};
        wxUIActionSimulator sim;
        for (char key : text) {
            auto found = shifted.find(key);
            if (found == shifted.end())
                sim.Char(key);
            else
                sim.Char(found->second, wxMOD_SHIFT);
        }
    }

    // Drags with Ctrl held from a point of the pane, up by the given pixels.
    void CtrlDragUp(dxChannelDisplay* pane, wxPoint from, int pixels) {
        // Ctrl goes down before the mouse button and comes up after it, so the whole drag counts
        // as a Ctrl drag. The pauses let the pane handle each stage as a separate event.
        wxUIActionSimulator sim;
        wxPoint at = pane->ClientToScreen(from);
        sim.MouseMove(at);
        Pump(30);
        sim.KeyDown(WXK_CONTROL);
        sim.MouseDown();
        Pump(30);
        // Screen y grows downwards, so moving up subtracts the pixels.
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

// Both ends are included: 3 and 5 give {3, 4, 5}.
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
    // The echo spells out the keys: t appears as "->" and the apostrophe as "@". Waiting for it
    // ensures that the whole command has arrived before Enter.
    EXPECT_TRUE(PumpUntil([&] { return StatusText() == "10 -> 20 @ 5"; })) << StatusText();
    Type({WXK_RETURN});
    ASSERT_TRUE(PumpUntil([&] { return StatusText() == "-"; })) << StatusText();

    DmxLevels expected = Levels(0);
    // Channel numbers start at 1 and level indexes at 0. The digit after "@" is in tenths of full:
    // 5 gives half of 255, cut to 127.
    for (int channel = 10; channel <= 20; ++channel)
        expected[channel - 1] = 127;
    EXPECT_EQ(Editor()->GetLevels(), expected);
    EXPECT_EQ(SelectedChannels(), Channels(10, 20));
}

TEST_F(EditorPaneTest, FullSetsTheSelectionAtOnceAndBackspaceTakesTheLastKey) {
    ClickIntoTheEditorPane();
    Type({'3', '4', WXK_BACK});
    EXPECT_TRUE(PumpUntil([&] { return StatusText() == "3"; })) << StatusText();
    // Unlike a level typed as a digit, f needs no Enter: channel 3 goes to 255 and the command
    // line empties at once.
    Type({'f'});
    ASSERT_TRUE(PumpUntil([&] { return StatusText() == "-"; })) << StatusText();
    EXPECT_EQ(Editor()->GetLevels()[2], 255);
    EXPECT_EQ(SelectedChannels(), std::vector<int>{3});

    Type({WXK_BACK});
    // Backspace on an empty command must change nothing, so there is no condition to wait for and
    // a fixed pause is used.
    Pump(100);
    EXPECT_EQ(StatusText(), "-");

    ASSERT_TRUE(Command(kIdClearEditor));
    EXPECT_EQ(Editor()->GetLevels(), Levels(0));
    EXPECT_EQ(SelectedChannels(), std::vector<int>{});
}

// The signs of the main keyboard, typed with Shift where the layout wants it
// ("@" is Shift+2 and "+" Shift+= here), reach the keypad language by the
// character they type.
TEST_F(EditorPaneTest, TypedSignsReachTheKeypadLanguageOnAnyLayout) {
    ClickIntoTheEditorPane();
    // The commands add up in the same pane, so their results are checked together at the end. The
    // slash means a range and the asterisk stands for "@".
    const struct {
        const char* typed;
        const char* shown;
    } commands[] = {
        {"1/4@5", "1 -> 4 @ 5"},
        {"6+8-7*2", "6 + 8 - 7 @ 2"},
        {"9@+1", "9 @  + 1"},
    };
    for (const auto& command : commands) {
        TypeText(command.typed);
        EXPECT_TRUE(PumpUntil([&] { return StatusText() == command.shown; }))
            << command.typed << " shows " << StatusText();
        Type({WXK_RETURN});
        ASSERT_TRUE(PumpUntil([&] { return StatusText() == "-"; })) << StatusText();
    }
    // The dot sets full level without Enter, so the wait is for the level itself.
    TypeText("3.");
    ASSERT_TRUE(PumpUntil([&] { return Editor()->GetLevels()[2] == 255; }));
    EXPECT_EQ(StatusText(), "-");

    DmxLevels expected = Levels(0);
    for (int channel = 1; channel <= 4; ++channel)
        expected[channel - 1] = 127;
    // Channel 7 is taken out of the selection by the minus sign and stays at 0. The 2 gives two
    // tenths of 255, which is 51.
    expected[5] = expected[7] = 51;
    // "+1" adds a tenth of full to the current level: 0 plus 25.5, cut to 25.
    expected[8] = 25;
    // Must follow the loop above, since the last command lifted channel 3 from 127 to 255.
    expected[2] = 255;
    EXPECT_EQ(Editor()->GetLevels(), expected);
}

// A text field keeps the signs typed into it, in the frame as in a dialog.
TEST_F(EditorPaneTest, TextFieldsKeepTheSignsTypedIntoThem) {
    auto* inFrame = new wxTextCtrl(m_frame, wxID_ANY, "", wxPoint(0, 0), wxSize(200, 30));
    auto* dialog = new wxDialog(m_frame, wxID_ANY, "field", wxPoint(300, 300), wxSize(300, 100));
    auto* inDialog = new wxTextCtrl(dialog, wxID_ANY, "", wxPoint(0, 0), wxSize(200, 30));
    dialog->Show();
    inFrame->Raise();
    for (wxTextCtrl* field : {inFrame, inDialog}) {
        SCOPED_TRACE(field == inFrame ? "in the frame" : "in a dialog");
        wxUIActionSimulator sim;
        sim.MouseMove(field->GetScreenRect().GetPosition() + wxPoint(10, 10));
        Pump(50);
        sim.MouseClick();
        // Keys go to the focused window, so typing waits until the click has given this field the
        // focus.
        PumpUntil([field] { return wxWindow::FindFocus() == field; });
        TypeText("@+-*/.");
        EXPECT_TRUE(PumpUntil([field] { return field->GetValue() == "@+-*/."; }))
            << field->GetValue();
        // An idle status field shows that none of the signs also reached the keypad command.
        EXPECT_EQ(StatusText(), "-");
    }
    dialog->Destroy();
    inFrame->Destroy();
}

// Ctrl keeps channels 3 and 4 selected when the drag adds channel 5.
TEST_F(EditorPaneTest, DraggingSelectedChannelsUpRaisesThem4StepsPerPixel) {
    for (int id : std::initializer_list<int>{kIdKeypad0 + 3, kIdKeypadThru, kIdKeypad0 + 4,
                                             kIdKeypadAt, kIdKeypad0 + 2, kIdKeypadEnter})
        ASSERT_TRUE(Command(id));
    ASSERT_EQ(SelectedChannels(), Channels(3, 4));
    ASSERT_EQ(Editor()->GetLevels()[2], 51);

    // The cells are 32 pixels wide, so x = 138 falls in the fifth one, channel 5. Ten pixels up at
    // 4 steps each add 40: channels 3 and 4 go from 51 to 91, and channel 5 from 0 to 40.
    CtrlDragUp(Editor(), wxPoint(4 * 32 + 10, 16 + 30), 10);
    EXPECT_EQ(SelectedChannels(), Channels(3, 5));
    EXPECT_EQ(Editor()->GetLevels()[2], 91);
    EXPECT_EQ(Editor()->GetLevels()[3], 91);
    EXPECT_EQ(Editor()->GetLevels()[4], 40);
}

TEST_F(EditorPaneTest, DeviceDmxPaneIgnoresGestures) {
    // A middle level leaves room both ways, so a drag that took effect would show as a change.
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
    // The gestures must not reach the editor pane either: its levels and selection stay empty.
    EXPECT_EQ(Editor()->GetLevels(), Levels(0));
    EXPECT_EQ(SelectedChannels(), std::vector<int>{});
}
