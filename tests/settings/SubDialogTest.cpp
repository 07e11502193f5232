// The groups, switch-mode and switch delay dialogs on their own: their rows,
// what they start on, and what they hand back.

#include "SettingsTestSupport.h"

#include <climits>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace {

// Owns one sub-dialog for a test; the dialogs have no parent to take them.
template <class Dialog> class Opened {
public:
    explicit Opened(Dialog* dialog) : m_dialog(dialog) {}
    // wxWidgets top-level windows are deleted through Destroy, which may put the deletion off
    // until pending events are handled, so plain delete is not used.
    ~Opened() { m_dialog->Destroy(); }
    Dialog* operator->() const { return m_dialog; }
    Dialog* get() const { return m_dialog; }

private:
    Dialog* m_dialog;
};

// Counts up from id 6002 and stops at the first id not found, so the rows must be numbered without
// a gap.
int RowCount(wxDialog* dialog) {
    int rows = 0;
    while (FindControl(dialog, 6002 + rows))
        ++rows;
    return rows;
}

std::vector<wxString> Labels(wxRadioBox* box) {
    std::vector<wxString> labels;
    for (unsigned i = 0; i < box->GetCount(); ++i)
        labels.push_back(box->GetString(i));
    return labels;
}

// Entry i holds i, which puts each button in a group of its own. Values are zero-based, while the
// labels on screen count from 1.
std::array<std::int32_t, 32> Identity() {
    std::array<std::int32_t, 32> values;
    for (int i = 0; i < 32; ++i)
        values[i] = i;
    return values;
}

// Checks what the two radio-row dialogs have in common.
void ExpectRowDialog(wxDialog* dialog, const wxString& title, int rows) {
    EXPECT_EQ(dialog->GetTitle(), title);
    EXPECT_EQ(dialog->GetParent(), nullptr);
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
    wxWindow* panel = FindControl(dialog, 6001);
    // The cast gives null both for a missing panel and for one of another class, and the assert
    // leaves the helper before panel is dereferenced.
    ASSERT_NE(dynamic_cast<wxScrolledWindow*>(panel), nullptr);
    EXPECT_EQ(panel->GetName(), "panel");
    EXPECT_EQ(RowCount(dialog), rows);
    for (int row = 0; row < rows; ++row) {
        wxWindow* control = FindControl(dialog, 6002 + row);
        // The rows must be children of the scrolled panel, not of the dialog, or they would not
        // move with its scrolling.
        EXPECT_EQ(control->GetParent(), panel);
        EXPECT_EQ(control->GetLabel(), wxString::Format("Button %d", row + 1));
    }
}

} // namespace

TEST(GroupsEditDlgTest, NewShowPutsEveryButtonInItsOwnGroup) {
    auto values = Identity();
    Opened dialog(new dxGroupsEditDlg(values.data(), 20));
    ExpectRowDialog(dialog.get(), "Swap Groups", 20);
    std::vector<wxString> groups;
    for (int n = 1; n <= 20; ++n)
        groups.push_back(wxString::Format("%d", n));
    for (int row = 0; row < 20; ++row) {
        EXPECT_EQ(Labels(Row(dialog.get(), row)), groups);
        // The selection is an index, so row 0 selects 0, which is the choice labelled 1, and row
        // 19 selects the one labelled 20.
        EXPECT_EQ(Row(dialog.get(), row)->GetSelection(), row);
    }
}

TEST(GroupsEditDlgTest, ConfirmedRowsWriteOnlyTheirEntries) {
    auto values = Identity();
    Opened dialog(new dxGroupsEditDlg(values.data(), 20));
    for (int row = 0; row < 4; ++row)
        Row(dialog.get(), row)->SetSelection(0);
    // These entries change after the dialog has opened, so writing back all 32 starting values
    // would put 20 over the -9 and 31 over the 1234.
    values[20] = -9; // beyond the rows: must survive
    values[31] = 1234;
    dialog->GetGroups(values.data());
    auto expected = Identity();
    expected[0] = expected[1] = expected[2] = expected[3] = 0;
    expected[20] = -9;
    expected[31] = 1234;
    EXPECT_EQ(values, expected);
}

TEST(GroupsEditDlgTest, WithoutValuesRowsStartOnTheirOwnGroupAndNothingIsWritten) {
    Opened dialog(new dxGroupsEditDlg(nullptr, 5));
    EXPECT_EQ(RowCount(dialog.get()), 5);
    EXPECT_EQ(Row(dialog.get(), 4)->GetSelection(), 4);
    // No expectation follows: the test passes when a null target is accepted without a crash.
    dialog->GetGroups(nullptr);
}

TEST(GroupsEditDlgTest, GroupsItCannotShowStartOnTheNearestOne) {
    std::array<std::int32_t, 32> values = Identity();
    // With 20 rows the valid groups are 0 to 19, so -5 and INT_MIN show as 0, and 20 and INT_MAX
    // as 19. The two extremes would also expose a clamp that overflows, for example by adding 1
    // before it compares.
    values[0] = -5;
    values[1] = 20;
    values[2] = INT_MAX;
    values[3] = INT_MIN;
    Opened dialog(new dxGroupsEditDlg(values.data(), 20));
    EXPECT_EQ(Row(dialog.get(), 0)->GetSelection(), 0);
    EXPECT_EQ(Row(dialog.get(), 1)->GetSelection(), 19);
    EXPECT_EQ(Row(dialog.get(), 2)->GetSelection(), 19);
    EXPECT_EQ(Row(dialog.get(), 3)->GetSelection(), 0);
}

TEST(SwitchModeDlgTest, RowsShowTheirBitAsToggleOrFlash) {
    Opened dialog(new dxSwitchModeDlg(0, 20));
    ExpectRowDialog(dialog.get(), "Flash/Toggle Mode", 20);
    for (int row = 0; row < 20; ++row) {
        EXPECT_EQ(Labels(Row(dialog.get(), row)), (std::vector<wxString>{"Toggle", "Flash"}));
        EXPECT_EQ(Row(dialog.get(), row)->GetStringSelection(), "Toggle");
    }
    // Row n shows bit n. The final 5 sets bits 0 and 2, and FFF8 in the upper half sets bits 19 to
    // 31, so rows 0, 2 and 19 start on Flash while bits 20 to 31 have no row.
    Opened flashing(new dxSwitchModeDlg(0xFFF80005, 20));
    for (int row = 0; row < 20; ++row)
        EXPECT_EQ(Row(flashing.get(), row)->GetSelection(), row == 0 || row == 2 || row == 19)
            << "row " << row;
}

TEST(SwitchModeDlgTest, FlashRowsSetTheirBitsAndBitsBeyondTheRowsComeBackClear) {
    // Only bits 20 to 31 are set here, all past the 20 rows. The result is therefore 0 until a row
    // changes: it comes from the rows alone, not from the starting value.
    Opened dialog(new dxSwitchModeDlg(0xFFF00000, 20));
    EXPECT_EQ(dialog->GetSwitchModeBits(), 0u);
    Row(dialog.get(), 0)->SetSelection(1);
    Row(dialog.get(), 2)->SetSelection(1);
    // Row 0 adds 1 and row 2 adds 4.
    EXPECT_EQ(dialog->GetSwitchModeBits(), 5u);
    // With 32 rows even the top bit has a row, so this catches a shift or mask that stops short of
    // the full width.
    Opened all(new dxSwitchModeDlg(0xFFFFFFFF, 32));
    EXPECT_EQ(all->GetSwitchModeBits(), 0xFFFFFFFFu);
}

TEST(SwitchTimeDlgTest, NewShowHasTwelveSwitchesAtHalfASecond) {
    std::array<std::int32_t, 32> values;
    // One step is 100 ms, so 5 stands for half a second.
    values.fill(5);
    Opened dialog(new dxSwitchTimeDlg(values.data(), 12));
    EXPECT_EQ(dialog->GetTitle(), "Switch Delay Times");
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
    EXPECT_NE(dialog->FindWindowByLabel("Switch delay times in 100mS steps"), nullptr);
    // This has to be an assert: SpinRow returns null for a missing row, and the loop below
    // dereferences its result.
    ASSERT_EQ(RowCount(dialog.get()), 12);
    for (int row = 0; row < 12; ++row) {
        wxSpinCtrl* spin = SpinRow(dialog.get(), row);
        EXPECT_EQ(spin->GetValue(), 5);
        EXPECT_EQ(spin->GetMin(), 1);
        EXPECT_EQ(spin->GetMax(), 100);
        EXPECT_EQ(spin->GetMinSize().x, 60);
        EXPECT_NE(dialog->FindWindowByLabel(wxString::Format("Switch %d", row + 1)), nullptr);
    }
}

TEST(SwitchTimeDlgTest, ConfirmedDelaysWriteOnlyTheirEntries) {
    std::array<std::int32_t, 32> values;
    values.fill(5);
    Opened dialog(new dxSwitchTimeDlg(values.data(), 12));
    SpinRow(dialog.get(), 2)->SetValue(20);
    SpinRow(dialog.get(), 3)->SetValue(0);   // below the range
    SpinRow(dialog.get(), 4)->SetValue(500); // above it
    // Entry 12 is the first one past the 12 rows, so a write that runs one too far would replace
    // the 77.
    values[12] = 77;
    dialog->GetSwitchTimes(values.data());
    std::array<std::int32_t, 32> expected;
    expected.fill(5);
    expected[2] = 20;
    // Values outside 1 to 100 end on the nearest limit: 0 becomes 1 and 500 becomes 100, rather
    // than falling back to the 5 shown before.
    expected[3] = 1;
    expected[4] = 100;
    expected[12] = 77;
    EXPECT_EQ(values, expected);
    // A null target must be accepted here too; not crashing is the whole check.
    dialog->GetSwitchTimes(nullptr);
}

TEST(SwitchTimeDlgTest, DelaysItCannotShowStartOnTheNearestOne) {
    // Five entries have rows, and the rest are zero-filled. 0 and -3 rise to 1, 101 drops to 100,
    // and the limits 100 and 1 stay as they are.
    std::array<std::int32_t, 32> values = {0, 101, -3, 100, 1};
    Opened dialog(new dxSwitchTimeDlg(values.data(), 5));
    std::vector<int> shown;
    for (int row = 0; row < 5; ++row)
        shown.push_back(SpinRow(dialog.get(), row)->GetValue());
    EXPECT_EQ(shown, (std::vector<int>{1, 100, 1, 100, 1}));
}
