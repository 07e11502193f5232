// The "Fine Channel Assignment" dialog: one control per channel showing the
// table, Clear, and the table GetAssignment writes back.

#include "FineSelectDlg.h"

#include "GuiTestSupport.h"
#include "ModalTestSupport.h"
#include "XTestInput.h"

#include <memory>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

namespace {

// Channel n's control, n from 1.
wxSpinCtrl* ChannelSpin(wxWindow* dialog, int channel) {
    // The ids run on without gaps, so channel 1 is kFirstSpinId itself and channel 512 is
    // kFirstSpinId + 511. The result is null when no window has that id or the window is not a
    // wxSpinCtrl.
    return dynamic_cast<wxSpinCtrl*>(
        dialog->FindWindow(dxFineSelectDlg::kFirstSpinId + channel - 1));
}

struct DialogDestroyer {
    // wx deletes a top-level window itself, after Destroy() has closed it to further events, so
    // the smart pointer must call Destroy() and not delete.
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};
using FineDialog = std::unique_ptr<dxFineSelectDlg, DialogDestroyer>;

// Builds a table from (index, value) pairs and leaves the other entries zero. Indexes count from 0
// while channels count from 1: {9, 1} gives channel 10 the offset 1. Values must fit in eight
// signed bits, as the cast does not check them.
Mask16Table Table(std::initializer_list<std::pair<int, int>> entries) {
    Mask16Table table{};
    for (auto [index, value] : entries)
        table[index] = static_cast<std::int8_t>(value);
    return table;
}

// Handles the click synchronously, so the dialog need not be shown and the result can be checked
// on return.
void ClickClear(wxDialog* dialog) {
    wxCommandEvent click(wxEVT_BUTTON, dxFineSelectDlg::kClearId);
    click.SetEventObject(dialog->FindWindow(dxFineSelectDlg::kClearId));
    dialog->FindWindow(dxFineSelectDlg::kClearId)->ProcessWindowEvent(click);
}

class FineSelectDlgTest : public ::testing::Test {
protected:
    // The dialogs handed to Destroy() are deleted during idle processing, which nothing else runs
    // between tests. The limit of 100 rounds keeps a window that will not go from hanging the run.
    void TearDown() override {
        for (int round = 0; round < 100 && !wxTopLevelWindows.empty(); ++round)
            wxTheApp->ProcessIdle();
    }
};

} // namespace

TEST_F(FineSelectDlgTest, ShowsEveryChannelWithItsOffsetAndMarkersAsZero) {
    // Channel 10 has the offset 1, which points at index 10, where the marker -128 stands. Channel
    // 512 has -127, the lowest value a control accepts, so -128 can never be confused with an
    // offset.
    Mask16Table table = Table({{0, 5}, {9, 1}, {10, -128}, {511, -127}});
    FineDialog dialog(new dxFineSelectDlg(table));
    EXPECT_EQ(dialog->GetTitle(), "Fine Channel Assignment");
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
    // As tall as the screen allows and at least 400 wide: every column of
    // channels in view, each control with its buttons whole, at the
    // toolkit's own width for it.
    wxRect screen = wxDisplay(0u).GetClientArea();
    EXPECT_GT(dialog->GetClientSize().y, screen.height * 3 / 4);
    EXPECT_LE(dialog->GetSize().y, screen.height);
    EXPECT_GE(dialog->GetClientSize().x, 400);
    // A hidden control with the usual range serves as the measure of the toolkit's own width. It
    // is declared after the dialog, so it is destroyed first, while its parent still exists.
    wxSpinCtrl natural(dialog.get(), wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                       wxSP_ARROW_KEYS, -127, 127, 0);
    natural.Hide();
    for (int channel : {5, 510}) {
        wxSpinCtrl* spin = ChannelSpin(dialog.get(), channel);
        EXPECT_GE(spin->GetSize().x, natural.GetBestSize().x) << channel;
        wxWindow* panel = dialog->FindWindow(dxFineSelectDlg::kPanelId);
        EXPECT_LE(spin->GetRect().GetRight(), panel->GetClientSize().x) << channel;
    }
    std::vector<int> shown;
    for (int channel = 1; channel <= 512; ++channel) {
        wxSpinCtrl* spin = ChannelSpin(dialog.get(), channel);
        ASSERT_NE(spin, nullptr) << channel;
        EXPECT_EQ(spin->GetMin(), -127);
        EXPECT_EQ(spin->GetMax(), 127);
        // Packs channel and offset into one number, so a single comparison covers all channels:
        // channel 1 with 5 gives 1005, channel 512 with -127 gives 511873. Channel 11 holds the
        // marker and must be missing from the list.
        if (spin->GetValue() != 0)
            shown.push_back(channel * 1000 + spin->GetValue());
    }
    EXPECT_EQ(shown, (std::vector<int>{1005, 10001, 512000 - 127}));
    EXPECT_EQ(dialog->FindWindow(dxFineSelectDlg::kPanelId)->GetName(), "panel");
    EXPECT_EQ(dynamic_cast<wxButton*>(dialog->FindWindow(dxFineSelectDlg::kClearId))->GetLabel(),
              "Clear");
    EXPECT_NE(dialog->FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
    // The label beside each control names its channel.
    wxWindowList& children = dialog->FindWindow(dxFineSelectDlg::kPanelId)->GetChildren();
    // Children are listed in the order they were added. The last is channel 512's control and the
    // one before it is its label, so this depends on each label being created before its control.
    auto* lastLabel = dynamic_cast<wxStaticText*>(*std::prev(children.end(), 2));
    ASSERT_NE(lastLabel, nullptr);
    EXPECT_EQ(lastLabel->GetLabel(), "512");
    // One line above the rows says what the numbers mean.
    auto* explanation = dynamic_cast<wxStaticText*>(dialog->GetChildren().GetFirst()->GetData());
    ASSERT_NE(explanation, nullptr);
    EXPECT_TRUE(explanation->GetLabel().StartsWith("Each number says where"))
        << explanation->GetLabel();
    EXPECT_EQ(explanation->GetLabel().Find('\n'), wxNOT_FOUND);
}

// Real wheel notches over a control: without the focus they scroll the rows
// and leave the offset alone; a control with the focus takes them.
TEST_F(FineSelectDlgTest, WheelScrollsTheRowsUnlessTheControlHasTheFocus) {
    Mask16Table table{};
    FineDialog dialog(new dxFineSelectDlg(table));
    auto* panel = dynamic_cast<wxScrolledWindow*>(dialog->FindWindow(dxFineSelectDlg::kPanelId));
    wxUIActionSimulator mouse;
    XTestInput wheel;
    // The steps store what they see here and the checks come after ShowModal returns. The value -1
    // is neither a scroll position nor an expected offset, so a step that never ran shows up.
    int viewBefore = -1, viewAfter = -1, valueAfterScroll = -1, valueAfterFocus = -1;
    auto viewStart = [&] { return panel->GetViewStart().y; };
    // The position is read anew at each call, because scrolling moves the controls on the screen.
    auto pointAt = [&](wxWindow* window) {
        wxRect rect = window->GetScreenRect();
        mouse.MouseMove(rect.GetPosition() + wxPoint(rect.width / 3, rect.height / 2));
    };
    // One counter serves all steps and is never reset, so the limits 10, 60, 120 and 180 below are
    // running totals.
    int ticks = 0;
    ModalScript script({
        [&](wxDialog* shown) {
            // Focus goes to OK first, so that channel 12's control is without it when the wheel
            // turns.
            shown->FindWindow(wxID_OK)->SetFocus();
            pointAt(ChannelSpin(shown, 12));
            return shown->IsShownOnScreen() && ++ticks > 10;
        },
        [&](wxDialog*) {
            viewBefore = viewStart();
            wheel.Wheel(-2);
            return true;
        },
        [&](wxDialog* shown) {
            // Waits for the view to move, but goes on once the counter reaches 60. The view is
            // then unchanged and the check after the dialog fails, instead of the script waiting
            // forever.
            if (viewStart() == viewBefore && ++ticks < 60)
                return false;
            viewAfter = viewStart();
            valueAfterScroll = ChannelSpin(shown, 12)->GetValue();
            // The rows moved up under the pointer: the control there now
            // is the one to focus.
            pointAt(ChannelSpin(shown, 12));
            mouse.MouseClick();
            return true;
        },
        [&](wxDialog* shown) {
            if (!ChannelSpin(shown, 12)->HasFocus() && ++ticks < 120)
                return false;
            // One notch up, now with the focus, must raise the offset from 0 to 1.
            pointAt(ChannelSpin(shown, 12));
            wheel.Wheel(1);
            return true;
        },
        [&](wxDialog* shown) {
            if (ChannelSpin(shown, 12)->GetValue() == 0 && ++ticks < 180)
                return false;
            valueAfterFocus = ChannelSpin(shown, 12)->GetValue();
            shown->EndModal(wxID_CANCEL);
            return true;
        },
    });
    dialog->ShowModal();
    EXPECT_TRUE(script.Finished());
    EXPECT_GT(viewAfter, viewBefore);
    EXPECT_EQ(valueAfterScroll, 0);
    EXPECT_EQ(valueAfterFocus, 1);
}

// An unchanged dialog gives back the table it was opened on: markers are set
// again by the offsets that point at them.
TEST_F(FineSelectDlgTest, AssignmentRewritesOffsetsAndTheirMarkers) {
    Mask16Table table = Table({{9, 1}, {10, -128}, {19, -1}, {18, -128}});
    FineDialog dialog(new dxFineSelectDlg(table));
    Mask16Table result{};
    // Filling with 33 proves that GetAssignment writes every entry, zeros included: one left out
    // would still hold 33.
    result.fill(33);
    dialog->GetAssignment(result);
    EXPECT_EQ(result, table);

    // With channel 10 back at 0, nothing points at index 10 and its marker goes. Channel 1's
    // offset 1 points at index 1, where the marker replaces the 1 set for channel 2.
    ChannelSpin(dialog.get(), 10)->SetValue(0);
    ChannelSpin(dialog.get(), 1)->SetValue(1);
    ChannelSpin(dialog.get(), 2)->SetValue(1); // overwritten by channel 1's marker
    dialog->GetAssignment(result);
    EXPECT_EQ(result, Table({{0, 1}, {1, -128}, {19, -1}, {18, -128}}));
}

TEST_F(FineSelectDlgTest, ClearZeroesTheControlsButNotTheCallersTable) {
    const Mask16Table original = Table({{9, 1}, {10, -128}});
    Mask16Table table = original;
    FineDialog dialog(new dxFineSelectDlg(table));
    ClickClear(dialog.get());
    EXPECT_EQ(table, original);
    EXPECT_EQ(ChannelSpin(dialog.get(), 10)->GetValue(), 0);
    // The cleared values reach the caller's table only through this call.
    dialog->GetAssignment(table);
    EXPECT_EQ(table, Mask16Table{});
}

// With real keys: channel 10 gets 1 typed into its control; OK takes it.
TEST_F(FineSelectDlgTest, TypedOffsetIsTakenOnOk) {
    Mask16Table table{};
    FineDialog dialog(new dxFineSelectDlg(table));
    wxUIActionSimulator keys;
    ModalScript script({
        [&](wxDialog* shown) {
            keys.MouseMove(shown->GetScreenRect().GetPosition() + wxPoint(40, 40));
            return shown->IsShownOnScreen();
        },
        [&](wxDialog* shown) {
            ChannelSpin(shown, 10)->SetFocus();
            return wxWindow::FindFocus() != nullptr;
        },
        [&](wxDialog*) {
            // Ctrl+A selects the 0 already there, so the typed 1 replaces it instead of joining
            // it. Tab leaves the control, which makes the typed text its value.
            keys.Char('a', wxMOD_CONTROL);
            keys.Text("1");
            keys.Char(WXK_TAB);
            return true;
        },
        [&](wxDialog* shown) {
            // This wait has no limit of its own. If the value never arrives, the ModalWatchdog in
            // GuiTestMain.cpp cancels the dialog after five seconds and the check for wxID_OK
            // fails.
            if (ChannelSpin(shown, 10)->GetValue() != 1)
                return false;
            wxWindow* ok = shown->FindWindow(wxID_OK);
            keys.MouseMove(ok->GetScreenRect().GetPosition() + wxPoint(5, 5));
            return true;
        },
        [&](wxDialog*) { return keys.MouseClick(); },
    });
    ASSERT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(script.Finished());
    dialog->GetAssignment(table);
    EXPECT_EQ(table, Table({{9, 1}, {10, -128}}));
}
