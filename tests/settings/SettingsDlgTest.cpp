// The "Settings" dialog on its own: which control shows which option byte,
// the enabling rules, the tables it normalises, and bytes no list holds.

#include "GuiTestSupport.h"
#include "SettingsTestSupport.h"

#include <cstring>
#include <memory>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>

namespace {

using Field = std::uint8_t DeviceSettings::*;

// One row ties an option byte to the control that shows it. The same table drives the test from
// byte to control and the one from control to byte.
struct ControlCase {
    const char* name;
    // A pointer to member, so that settings.*field reaches the byte in whichever settings object a
    // test holds.
    Field field;
    int id;
    int nth;   // among the controls sharing id
    int value; // a value other than the default, in range
};

// Every option byte the dialog shows. The base settings are in "Master"
// operating mode so that Master Enable is stored too.
const std::vector<ControlCase> kControls = {
    {"mergeMode", &DeviceSettings::mergeMode, kMergeMode, 0, 3},
    {"storeDisable", &DeviceSettings::storeDisable, kStoreDisable, 0, 1},
    {"startup", &DeviceSettings::startup, kStartup, 0, 12},
    {"operationMode", &DeviceSettings::operationMode, kOperationMode, 0, 4},
    {"fadeTable", &DeviceSettings::fadeTable, kFadeTable, 0, 2},
    {"operatingMode", &DeviceSettings::operatingMode, kOperatingMode, 0, 9},
    {"intensityMasterMode", &DeviceSettings::intensityMasterMode, kIntensityMasterMode, 0, 4},
    {"masterEnable", &DeviceSettings::masterEnable, kMasterEnable, 0, 7},
    {"offKey", &DeviceSettings::offKey, kKeys, 0, 1},
    {"upKey", &DeviceSettings::upKey, kKeys, 1, 2},
    {"downKey", &DeviceSettings::downKey, kKeys, 2, 11},
    {"storeKey", &DeviceSettings::storeKey, kKeys, 3, 12},
    {"flashButtonsEnabled", &DeviceSettings::flashButtonsEnabled, kFlashButtons, 0, 0},
    {"upDownPlayback", &DeviceSettings::upDownPlayback, kUpDownPlayback, 0, 1},
};

// The 14 bytes from kControls plus reserved6 and maskPresent, which have no control. SameSettings
// looks only at the bytes listed here, so a new option byte has to be added or its changes go
// unnoticed.
const std::vector<Field> kAllOptions = {
    &DeviceSettings::mergeMode,      &DeviceSettings::storeDisable,
    &DeviceSettings::startup,        &DeviceSettings::operationMode,
    &DeviceSettings::fadeTable,      &DeviceSettings::operatingMode,
    &DeviceSettings::reserved6,      &DeviceSettings::intensityMasterMode,
    &DeviceSettings::upDownPlayback, &DeviceSettings::maskPresent,
    &DeviceSettings::masterEnable,   &DeviceSettings::offKey,
    &DeviceSettings::upKey,          &DeviceSettings::downKey,
    &DeviceSettings::storeKey,       &DeviceSettings::flashButtonsEnabled,
};

// Gives the selection index of a choice, which is wxNOT_FOUND when nothing is selected, or 0 or 1
// for a check box.
int ControlValue(wxWindow* control) {
    if (auto* choice = dynamic_cast<wxChoice*>(control))
        return choice->GetSelection();
    // Whatever is not a choice is taken to be a check box, so the function must not be given a
    // control of another kind.
    return dynamic_cast<wxCheckBox*>(control)->GetValue() ? 1 : 0;
}

// The counterpart of ControlValue. Neither setter sends an event, so a test that looks at enabled
// states must call RefreshUi afterwards.
void SetControlValue(wxWindow* control, int value) {
    if (auto* choice = dynamic_cast<wxChoice*>(control))
        choice->SetSelection(value);
    else
        dynamic_cast<wxCheckBox*>(control)->SetValue(value != 0);
}

// Compares the option bytes through their member pointers and the two tables and the mode bits as
// a whole. It does not say which field differs, so callers add the case name to the failure text.
bool SameSettings(const DeviceSettings& a, const DeviceSettings& b) {
    for (Field field : kAllOptions)
        if (a.*field != b.*field)
            return false;
    return a.groups == b.groups && a.switchTimes == b.switchTimes &&
           a.switchModeBits == b.switchModeBits;
}

std::vector<wxString> Strings(const wxChoice* choice) {
    std::vector<wxString> strings;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        strings.push_back(choice->GetString(i));
    return strings;
}

// Builds 13 entries in which the index equals the number shown: index 0 holds the first text and,
// with "Cuelist %d", index 12 holds "Cuelist 12".
std::vector<wxString> Counted(const char* first, const char* format) {
    std::vector<wxString> list = {first};
    for (int n = 1; n <= 12; ++n)
        list.push_back(wxString::Format(format, n));
    return list;
}

// Holds at most one dialog at a time. A test opens it with chosen settings, works on its controls,
// and reads the outcome through Stored() without closing it.
class SettingsDlgTest : public ::testing::Test {
protected:
    // Destroy() is used rather than delete because wxWidgets may put off deleting a top-level
    // window until its pending events are handled.
    void TearDown() override {
        if (m_dialog)
            m_dialog->Destroy();
    }

    // Replaces the dialog of an earlier call, so loops can open one per case. Control pointers
    // found before the call belong to the old dialog and must not be used after it.
    dxRV860zeSettingsDlg* Open(const DeviceSettings& settings) {
        if (m_dialog)
            m_dialog->Destroy();
        m_dialog = new dxRV860zeSettingsDlg(settings);
        // Enabled states and the button label are set by the update-UI refresh, so it has to run
        // before a test looks at them.
        RefreshUi(m_dialog);
        return m_dialog;
    }

    // What OK would hand back to the frame's settings.
    DeviceSettings Stored(DeviceSettings settings) const {
        // The argument is a copy: the caller's settings stay as they were, and fields the dialog
        // does not write keep the value passed in.
        m_dialog->StoreSettings(settings);
        return settings;
    }

    // Looks the control up anew on each call, so it refers to the dialog opened last.
    wxChoice* Choice(int id, int nth = 0) const { return FindChoice(m_dialog, id, nth); }
    wxWindow* Control(int id, int nth = 0) const { return FindControl(m_dialog, id, nth); }

    static DeviceSettings MasterSettings() {
        DeviceSettings settings = DefaultDeviceSettings();
        // Mode 1 is "Master"; in the other modes the dialog stores masterEnable as 0.
        settings.operatingMode = 1;
        return settings;
    }

    // Null until the first Open(), which is why both Open() and TearDown() test it.
    dxRV860zeSettingsDlg* m_dialog = nullptr;
};

} // namespace

TEST_F(SettingsDlgTest, EachByteShowsInItsControl) {
    // A new dialog for each row, with one byte changed from the base, so a control wired to the
    // wrong field shows a different value from the one expected.
    for (const ControlCase& c : kControls) {
        DeviceSettings settings = MasterSettings();
        settings.*c.field = static_cast<std::uint8_t>(c.value);
        Open(settings);
        wxWindow* control = Control(c.id, c.nth);
        // Stops before ControlValue, which needs an existing control.
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(ControlValue(control), c.value) << c.name;
    }
}

TEST_F(SettingsDlgTest, EachControlStoresIntoItsFieldAlone) {
    for (const ControlCase& c : kControls) {
        const DeviceSettings before = MasterSettings();
        Open(before);
        // Only this control is touched before storing, so any second field that differs from the
        // base settings fails the comparison.
        SetControlValue(Control(c.id, c.nth), c.value);
        DeviceSettings expected = before;
        expected.*c.field = static_cast<std::uint8_t>(c.value);
        // The value for this row is 9, which leaves "Master" mode, so masterEnable must be stored
        // as 0.
        if (c.field == &DeviceSettings::operatingMode)
            expected.masterEnable = 0;
        EXPECT_TRUE(SameSettings(Stored(before), expected)) << c.name;
    }
}

TEST_F(SettingsDlgTest, ChecksShowAnyNonZeroByteAsOnAndStoreOne) {
    DeviceSettings settings = DefaultDeviceSettings();
    // Neither value is 1: 7 has several low bits set and 0x80 only the highest. Both must show as
    // on and be reduced to 1 when stored.
    settings.storeDisable = 7;
    settings.upDownPlayback = 0x80;
    Open(settings);
    DeviceSettings stored = Stored(settings);
    EXPECT_EQ(stored.storeDisable, 1);
    EXPECT_EQ(stored.upDownPlayback, 1);
}

TEST_F(SettingsDlgTest, ChoicesHoldTheControllersListsInIndexOrder) {
    Open(DefaultDeviceSettings());
    const std::vector<wxString> keys = Counted("-", "%d");
    // The selection index is the byte that gets stored, so the order of the entries matters as
    // much as their text. Moving one would give existing bytes another meaning.
    const std::vector<std::pair<wxChoice*, std::vector<wxString>>> lists = {
        {Choice(kMergeMode), {"HTP", "LTP", "Priority", "Remote Disable (channel 512)"}},
        {Choice(kStartup), Counted("no Startup", "Cuelist %d")},
        {Choice(kOperationMode),
         {"Swap (only 1 Cuelist is active)", "Toggle (all 12 Cuelists can be active",
          "Flash (Cuelist are temporary)", "Swap Groups", "Flash/Toggle (individual per cuelist)"}},
        {Choice(kFadeTable),
         {"Table 1 (0/1/2/5 sec)", "Table 2 (0/5/10/15 sec)", "Table 3 (1/10/15/20 sec)",
          "Table 4 (5/10/20/30 sec)"}},
        {Choice(kOperatingMode),
         {"Normal", "Master", "Slave", "Slave (last)", "DMX remote (chan 1-50)",
          "DMX remote (chan 51-100)", "DMX remote (chan 101-150)", "DMX remote (chan 151-200)",
          "12x Up/Down mode (RV860ZEB and Din only", "6x Up/Down mode (RV860ZEB and Din only"}},
        {Choice(kIntensityMasterMode),
         {"Intensity (up/down Intensity 0% - 200%)", "Speed (up/down Speed)",
          "Split (up/down Intensity  off/store Speed", "Disabled",
          "Intensity (up/down Intensity 0% - 100%)"}},
        {Choice(kMasterEnable), keys},
        {Choice(kKeys, 0), keys},
        {Choice(kKeys, 1), keys},
        {Choice(kKeys, 2), keys},
        {Choice(kKeys, 3), keys},
    };
    // Goes through the table case by case; the id in the message tells which choice is wrong,
    // though the four key choices report the same one.
    for (const auto& [choice, list] : lists) {
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(Strings(choice), list) << "choice " << choice->GetId();
    }
    // A fifth lookup finds nothing, so exactly four choices share the key id.
    EXPECT_EQ(Choice(kKeys, 4), nullptr);
}

TEST_F(SettingsDlgTest, LayoutCarriesTitlesLabelsAndWidths) {
    Open(DefaultDeviceSettings());
    EXPECT_EQ(m_dialog->GetTitle(), "Settings");
    EXPECT_EQ(m_dialog->GetParent(), nullptr);
    // Masked, so the style must contain all the default dialog bits but may have others; the
    // resize border is ruled out separately below.
    EXPECT_EQ(m_dialog->GetWindowStyle() & wxDEFAULT_DIALOG_STYLE, wxDEFAULT_DIALOG_STYLE);
    EXPECT_FALSE(m_dialog->HasFlag(wxRESIZE_BORDER));

    // Compares only the minimum width. For kKeys the lookup returns the first of the four choices.
    for (auto [id, width] : std::vector<std::pair<int, int>>{{kMergeMode, 70},
                                                             {kStartup, 70},
                                                             {kOperationMode, 70},
                                                             {kFadeTable, 120},
                                                             {kOperatingMode, 120},
                                                             {kIntensityMasterMode, 70},
                                                             {kMasterEnable, 70},
                                                             {kKeys, 70}})
        EXPECT_EQ(Control(id)->GetMinSize().x, width) << "control " << id;

    EXPECT_EQ(FindCheckBox(m_dialog, kStoreDisable)->GetLabel(),
              "Store Disable (changing cues on the device is not possible)");
    EXPECT_EQ(FindCheckBox(m_dialog, kFlashButtons)->GetLabel(), "Flash Buttons Enabled");
    EXPECT_EQ(FindCheckBox(m_dialog, kUpDownPlayback)->GetLabel(),
              "Use Up/Down and Store button as playback");
    EXPECT_EQ(Control(kDelayButton)->GetLabel(), "Delay");

    // The button and din options sit in their titled box; Merge Mode and
    // Intensity Master Mode do not.
    auto* box = dynamic_cast<wxStaticBox*>(Control(kStartup)->GetParent());
    // The cast gives null if the parent is the dialog itself, and the checks below need the box.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLabel(), "Options only for Button and DIN version (RV860zeb / RV860din))");
    for (int id : {kOperationMode, kFadeTable, kOperatingMode, kMasterEnable, kKeys,
                   kSubDialogButton, kDelayButton})
        EXPECT_EQ(Control(id)->GetParent(), box) << "control " << id;
    EXPECT_EQ(Control(kMergeMode)->GetParent(), m_dialog);
    EXPECT_EQ(Control(kIntensityMasterMode)->GetParent(), m_dialog);

    // Top to bottom: the check boxes in their order, then the box, then
    // Intensity Master Mode.
    m_dialog->Show();
    // Screen positions are read only once the dialog is really on screen.
    ASSERT_TRUE(PumpUntil([&] { return m_dialog->IsShownOnScreen(); }));
    // Uses screen coordinates because some controls are children of the box and others of the
    // dialog; positions relative to different parents could not be compared.
    auto top = [&](int id) { return Control(id)->GetScreenPosition().y; };
    EXPECT_LT(top(kMergeMode), top(kStoreDisable));
    EXPECT_LT(top(kStoreDisable), top(kFlashButtons));
    EXPECT_LT(top(kFlashButtons), top(kUpDownPlayback));
    EXPECT_LT(top(kUpDownPlayback), box->GetScreenPosition().y);
    // Compared with the bottom edge of the box, so the control must lie below the whole box and
    // not just below its title.
    EXPECT_GT(top(kIntensityMasterMode), box->GetScreenRect().GetBottom());
    // Equal tops mean that each button stands in the same row as the choice it depends on.
    EXPECT_EQ(top(kOperationMode), top(kSubDialogButton));
    EXPECT_EQ(top(kOperatingMode), top(kDelayButton));
    for (int nth = 0; nth < 4; ++nth)
        EXPECT_EQ(Choice(kKeys, nth)->GetScreenPosition().y, top(kMasterEnable));

    // The first label stands clear of the window's top edge, as the labels
    // below stand clear of what precedes them.
    wxWindow* firstLabel = m_dialog->GetChildren().GetFirst()->GetData();
    // Children are listed in creation order, so this makes sure that the window measured next is
    // the top label.
    ASSERT_EQ(firstLabel->GetLabel(), "Merge Mode");
    EXPECT_GE(firstLabel->GetPosition().y, 5);
}

// Two mode bytes as input, followed by what the refresh must make of the sub-dialog button, Master
// Enable and Delay.
struct EnablingCase {
    int operationMode;
    int operatingMode;
    const char* subDialogLabel;
    bool subDialogEnabled;
    bool masterEnableEnabled;
    bool delayEnabled;
};

TEST_F(SettingsDlgTest, ButtonsAndMasterEnableFollowTheModesOnEveryRefresh) {
    // The button follows the operation mode alone: 3 gives "Groups", 4 gives "Mode", anything else
    // a disabled "---". Master Enable needs operating mode 1 and Delay needs 8 or 9. The row 4/7
    // shows that mode 7, just below that range, leaves Delay off, and 3/8 that both buttons can be
    // enabled together.
    const std::vector<EnablingCase> cases = {
        {0, 0, "---", false, false, false},     {1, 1, "---", false, true, false},
        {2, 2, "---", false, false, false},     {3, 3, "Groups", true, false, false},
        {4, 7, "Mode", true, false, false},     {3, 8, "Groups", true, false, true},
        {4, 9, "Mode", true, false, true},      {0, 4, "---", false, false, false},
        {200, 200, "---", false, false, false}, // bytes no list holds
    };
    for (const EnablingCase& c : cases) {
        DeviceSettings settings = DefaultDeviceSettings();
        settings.operationMode = static_cast<std::uint8_t>(c.operationMode);
        settings.operatingMode = static_cast<std::uint8_t>(c.operatingMode);
        Open(settings);
        // Names the pair in a failure, for example "modes 3/8".
        std::string where =
            "modes " + std::to_string(c.operationMode) + "/" + std::to_string(c.operatingMode);
        EXPECT_EQ(Control(kSubDialogButton)->GetLabel(), c.subDialogLabel) << where;
        EXPECT_EQ(Control(kSubDialogButton)->IsEnabled(), c.subDialogEnabled) << where;
        EXPECT_EQ(Control(kMasterEnable)->IsEnabled(), c.masterEnableEnabled) << where;
        EXPECT_EQ(Control(kDelayButton)->IsEnabled(), c.delayEnabled) << where;
    }
}

TEST_F(SettingsDlgTest, LeavingTheUpDownModeDisablesDelayAndMasterEnableAtOnce) {
    DeviceSettings settings = DefaultDeviceSettings();
    settings.operatingMode = 9;
    // A value to recognise later, to see whether leaving the mode clears the delay table.
    settings.switchTimes[3] = 42;
    Open(settings);
    Choice(kOperatingMode)->SetSelection(1);
    // Needed because the selection made in code sends no event; the refresh is what applies the
    // new mode.
    RefreshUi(m_dialog);
    EXPECT_TRUE(Control(kMasterEnable)->IsEnabled());
    EXPECT_FALSE(Control(kDelayButton)->IsEnabled());

    // Both choices change before a single refresh, so one pass has to bring the label and the
    // enabled states up to date together.
    Choice(kOperationMode)->SetSelection(3);
    Choice(kOperatingMode)->SetSelection(0);
    RefreshUi(m_dialog);
    EXPECT_FALSE(Control(kMasterEnable)->IsEnabled());
    EXPECT_FALSE(Control(kDelayButton)->IsEnabled());
    EXPECT_EQ(Control(kSubDialogButton)->GetLabel(), "Groups");
    // Disabling the Delay button does not discard its table: the 42 is still stored in mode 0.
    EXPECT_EQ(Stored(settings).switchTimes[3], 42);
}

TEST_F(SettingsDlgTest, MasterEnableIsStoredOnlyInMasterMode) {
    DeviceSettings settings = DefaultDeviceSettings();
    settings.masterEnable = 5;
    // Runs through the ten modes in the list, 0 to 9.
    for (int operatingMode = 0; operatingMode < 10; ++operatingMode) {
        settings.operatingMode = static_cast<std::uint8_t>(operatingMode);
        Open(settings);
        // The choice shows the loaded 5 in each mode, even where it is disabled; only storing
        // depends on the mode.
        EXPECT_EQ(Choice(kMasterEnable)->GetSelection(), 5);
        EXPECT_EQ(Stored(settings).masterEnable, operatingMode == 1 ? 5 : 0)
            << "operating mode " << operatingMode;
    }
}

TEST_F(SettingsDlgTest, OkNormalisesAllThirtyTwoTableEntries) {
    DeviceSettings settings = DefaultDeviceSettings();
    // A negative group is replaced by the entry's own index, so entry 7 becomes 7. Entry 25 holds
    // a usable 3 and must keep it.
    settings.groups.fill(-1);
    settings.groups[25] = 3;
    // Assigns the first six entries and sets the rest to 0. Values from 0 to 100 are kept and
    // others become 5, so 101, 255 and -1 turn into 5 while 100, 0 and 1 stay.
    settings.switchTimes = {101, 255, -1, 100, 0, 1};
    // The last entry has no row in the delay dialog, yet OK must normalise it too: 1000 becomes 5.
    settings.switchTimes[31] = 1000;
    // Has bits set in both halves, so the check below notices if the mask is cut short.
    settings.switchModeBits = 0xFFFF0001;
    Open(settings);
    DeviceSettings stored = Stored(settings);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(stored.groups[i], i == 25 ? 3 : i) << "group " << i;
    const std::array<std::int32_t, 32> times = {5, 5, 5, 100, 0, 1}; // the rest were 0
    std::array<std::int32_t, 32> expected = times;
    expected[31] = 5;
    EXPECT_EQ(stored.switchTimes, expected);
    EXPECT_EQ(stored.switchModeBits, 0xFFFF0001u);
}

TEST_F(SettingsDlgTest, ReservedByteAndMaskFlagAreNeverTouched) {
    DeviceSettings settings = DefaultDeviceSettings();
    settings.reserved6 = 0xAB;
    settings.maskPresent = 1;
    Open(settings);
    // Differs from the settings the dialog was opened with. If the dialog copied its own bytes
    // out, the target would end up with 0xAB and 1.
    DeviceSettings target = DefaultDeviceSettings();
    target.reserved6 = 0x5A;
    target.maskPresent = 0;
    m_dialog->StoreSettings(target);
    EXPECT_EQ(target.reserved6, 0x5A);
    EXPECT_EQ(target.maskPresent, 0);
}

// A byte beyond its list shows as no selection and comes back unchanged
// unless the user picks an entry.
TEST_F(SettingsDlgTest, BytesOutsideTheListsShowNothingAndSurviveOk) {
    DeviceSettings settings = DefaultDeviceSettings();
    for (Field field : kAllOptions)
        settings.*field = 0xFF;
    settings.operatingMode = 1; // so that Master Enable is stored at all
    Open(settings);
    for (const ControlCase& c : kControls) {
        auto* choice = dynamic_cast<wxChoice*>(Control(c.id, c.nth));
        // The cast gives null for check boxes, which have no empty state. Operating Mode is left
        // out because it was set to a listed value above.
        if (choice && c.id != kOperatingMode) {
            EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND) << c.name;
        }
    }
    // One choice is picked to show that a selection replaces its own byte while the others keep
    // 0xFF.
    Choice(kStartup)->SetSelection(2);
    DeviceSettings stored = Stored(settings);
    DeviceSettings expected = settings;
    expected.startup = 2;
    // Check boxes cannot carry 0xFF through; they show it as on and store 1.
    expected.storeDisable = expected.flashButtonsEnabled = expected.upDownPlayback = 1;
    EXPECT_TRUE(SameSettings(stored, expected));
}

TEST_F(SettingsDlgTest, SubDialogButtonOpensTheEditorOfTheOperationMode) {
    DeviceSettings settings = DefaultDeviceSettings();
    settings.operationMode = 3;
    // Entry 19 is the last one with a row and entry 20 the first without. The 77 must therefore
    // come through the dialog unseen and unchanged.
    settings.groups[19] = 0;
    settings.groups[20] = 77;
    Open(settings);

    std::vector<int> shown;
    wxTEST_DIALOG(Click(m_dialog, kSubDialogButton),
                  AnswerDialog<dxGroupsEditDlg>(wxID_OK, [&](dxGroupsEditDlg* groups) {
                      // Read before the edits below, so this records what the dialog showed when
                      // it opened.
                      for (int row = 0; row < 20; ++row)
                          shown.push_back(Row(groups, row)->GetSelection());
                      EXPECT_EQ(Row(groups, 20), nullptr);
                      for (int row = 0; row < 4; ++row)
                          Row(groups, row)->SetSelection(0);
                  }));
    // Guards the indexing that follows; the vector stays empty if the callback did not run.
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown[5], 5);
    EXPECT_EQ(shown[19], 0);
    // The first four groups now hold 0 from the edit, entry 19 keeps its 0, entry 20 its 77, and
    // the rest their own index.
    DeviceSettings stored = Stored(settings);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(stored.groups[i], i < 4 ? 0 : i == 19 ? 0 : i == 20 ? 77 : i) << "group " << i;

    // The dialog that opens must follow the current selection; this test does not refresh between
    // the choice and the click.
    Choice(kOperationMode)->SetSelection(4);
    wxTEST_DIALOG(Click(m_dialog, kSubDialogButton),
                  AnswerDialog<dxSwitchModeDlg>(wxID_OK, [](dxSwitchModeDlg* modes) {
                      Row(modes, 0)->SetSelection(1);
                      Row(modes, 2)->SetSelection(1);
                  }));
    // Each row is one bit of the mask: rows 0 and 2 give 1 + 4 = 5.
    EXPECT_EQ(Stored(settings).switchModeBits, 5u);
}

TEST_F(SettingsDlgTest, SubDialogButtonDoesNothingOutsideItsModes) {
    DeviceSettings settings = DefaultDeviceSettings();
    Open(settings);
    // The three operation modes that have no editor of their own.
    for (int mode : {0, 1, 2}) {
        Choice(kOperationMode)->SetSelection(mode);
        Click(m_dialog, kSubDialogButton); // any dialog would be reported as unexpected
    }
    // Mode 7 is the last one below the two Up/Down modes that use delays.
    Choice(kOperatingMode)->SetSelection(7);
    Click(m_dialog, kDelayButton);
    DeviceSettings stored = Stored(settings);
    // The tables are compared as well, since a click must not change them even when no dialog
    // opens.
    EXPECT_EQ(stored.groups, settings.groups);
    EXPECT_EQ(stored.switchTimes, settings.switchTimes);
    EXPECT_EQ(stored.switchModeBits, settings.switchModeBits);
}

TEST_F(SettingsDlgTest, DelayEditsTheFirstTwelveSwitchTimes) {
    DeviceSettings settings = DefaultDeviceSettings();
    settings.operatingMode = 8;
    // Entry 12 is the first beyond the dialog's rows and must keep its 9.
    settings.switchTimes[12] = 9;
    Open(settings);
    int rows = 0;
    wxTEST_DIALOG(Click(m_dialog, kDelayButton),
                  AnswerDialog<dxSwitchTimeDlg>(wxID_OK, [&](dxSwitchTimeDlg* times) {
                      // SpinRow gives null past the last row, so the loop ends with the number of
                      // rows.
                      while (SpinRow(times, rows))
                          ++rows;
                      SpinRow(times, 2)->SetValue(20);
                  }));
    EXPECT_EQ(rows, 12);
    std::array<std::int32_t, 32> expected;
    // The default delay is 5 for all 32 entries; only the edited entry 2 and the preset entry 12
    // differ.
    expected.fill(5);
    expected[2] = 20;
    expected[12] = 9;
    EXPECT_EQ(Stored(settings).switchTimes, expected);
}

TEST_F(SettingsDlgTest, CancelledSubDialogsChangeNoTable) {
    DeviceSettings settings = DefaultDeviceSettings();
    // Operation mode 3 and operating mode 9 together make both the groups and the delay dialog
    // reachable; the mode dialog needs the switch to 4 further down.
    settings.operationMode = 3;
    settings.operatingMode = 9;
    Open(settings);
    wxTEST_DIALOG(Click(m_dialog, kSubDialogButton),
                  AnswerDialog<dxGroupsEditDlg>(wxID_CANCEL, [](dxGroupsEditDlg* groups) {
                      // Each of the three callbacks sets a value that differs from the stored one,
                      // so an edit that slipped through despite Cancel would be noticed.
                      Row(groups, 0)->SetSelection(7);
                  }));
    Choice(kOperationMode)->SetSelection(4);
    wxTEST_DIALOG(Click(m_dialog, kSubDialogButton),
                  AnswerDialog<dxSwitchModeDlg>(
                      wxID_CANCEL, [](dxSwitchModeDlg* modes) { Row(modes, 0)->SetSelection(1); }));
    wxTEST_DIALOG(Click(m_dialog, kDelayButton),
                  AnswerDialog<dxSwitchTimeDlg>(wxID_CANCEL, [](dxSwitchTimeDlg* times) {
                      SpinRow(times, 0)->SetValue(99);
                  }));
    // Stored once after all three dialogs, so each table must have survived its own cancelled edit
    // and the other two.
    DeviceSettings stored = Stored(settings);
    EXPECT_EQ(stored.groups, settings.groups);
    EXPECT_EQ(stored.switchModeBits, 0u);
    EXPECT_EQ(stored.switchTimes, settings.switchTimes);
}
