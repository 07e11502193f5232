// Device > Settings on the main frame: what the user sees when it opens,
// what OK and Cancel do to the show and its pages, and what reaches a file.

#include "GuiTestSupport.h"
#include "SettingsFile.h"
#include "SettingsTestSupport.h"
#include "ShowJson.h"

#include <memory>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>

namespace {

// The tests here send this id to the main frame, change controls from callbacks while the modal
// dialog is open, and compare the show's settings as JSON once it has closed. The number equals
// kIntensityMasterMode, but that one is looked up below a dialog while this one goes through
// Command().
constexpr int kSettingsCommand = 6006;

// Converts the whole show and keeps a copy of its settings part, so one comparison covers each
// setting that ShowToJson writes.
nlohmann::ordered_json SettingsJson(const Show& show) {
    return ShowToJson(show)["settings"];
}

// The temporary show lives until the end of the statement; the JSON handed back is a copy and does
// not refer to it.
nlohmann::ordered_json NewShowSettingsJson() {
    return SettingsJson(*std::make_unique<Show>());
}

// What rv860ze-tool dump reports as the settings of a show file.
nlohmann::ordered_json DumpedSettings(const std::filesystem::path& path) {
    auto image = std::make_unique<ShowImage>();
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. After a failed read the parse below therefore still runs.
    EXPECT_TRUE(ReadSettingsFile(path.string(), *image, error)) << error;
    auto show = std::make_unique<Show>();
    EXPECT_TRUE(ParseImage(*show, image->data()));
    return SettingsJson(*show);
}

// SetSelection sends no choice event, so whatever depends on the selection changes only at the
// next update-UI refresh. The nth argument matters only for ids that several controls share, such
// as kKeys.
void Choose(wxDialog* dialog, int id, int selection, int nth = 0) {
    FindChoice(dialog, id, nth)->SetSelection(selection);
}

// Like SetSelection, SetValue changes the box without sending an event.
void Check(wxDialog* dialog, int id, bool on) {
    FindCheckBox(dialog, id)->SetValue(on);
}

class SettingsCommandTest : public EditorFrameTest {
protected:
    // Reads the frame's own show, so edits held only in an open dialog do not appear here.
    nlohmann::ordered_json FrameSettings() const { return SettingsJson(m_frame->GetShow()); }
};

} // namespace

TEST_F(SettingsCommandTest, KeySOpensSettingsOnMergeModeAndOkAddsTheUpDownPages) {
    // The simulated key below goes to whichever window has the focus, so the editor pane must have
    // it first.
    ClickIntoTheEditorPane();
    wxString title;
    wxWindow* focus = nullptr;
    wxWindow* mergeMode = nullptr;
    int ticks = 0;
    ModalScript script({
        [&](wxDialog* dialog) { // wait for the focus to settle
            // These are captured for the checks after the dialog has closed.
            mergeMode = FindControl(dialog, kMergeMode);
            focus = wxWindow::FindFocus();
            title = dialog->GetTitle();
            // The count rises only while the dialog is on screen without the expected focus. On
            // the 51st such try the step ends anyway, so a wrong focus shows up in the comparison
            // below instead of stalling the script here.
            return dialog->IsShownOnScreen() && (focus == mergeMode || ++ticks > 50);
        },
        [&](wxDialog* dialog) {
            // Only the selection changes here; the next step waits until the button has followed
            // it.
            Choose(dialog, kOperationMode, 3); // "Swap Groups"
            return true;
        },
        [&](wxDialog* dialog) { // the toolkit's own refresh enables the button
            wxWindow* button = FindControl(dialog, kSubDialogButton);
            return button->IsEnabled() && button->GetLabel() == "Groups";
        },
        [&](wxDialog* dialog) {
            // Leaves "Swap Groups" again, so OK stores mode 0 and not the 3 that was picked to
            // watch the button.
            Choose(dialog, kOperationMode, 0);
            Check(dialog, kUpDownPlayback, true);
            // Ends the modal loop with the OK result directly, without pressing the OK button.
            dialog->EndModal(wxID_OK);
            return true;
        },
    });
    wxUIActionSimulator().Char('s');
    // The key is handled and the script runs while events are pumped. If the script does not
    // finish, the test stops before it judges half-filled results.
    ASSERT_TRUE(PumpUntil([&] { return script.Finished(); }, 5000));

    EXPECT_EQ(title, "Settings");
    // Only the two addresses are compared, as the dialog that held these windows has closed.
    EXPECT_EQ(focus, mergeMode);
    EXPECT_EQ(m_frame->GetShow().m_settings.upDownPlayback, 1);
    std::vector<wxString> captions = PageCaptions();
    // Must stop the test on a mismatch: begin() + 12 below is valid only with at least 12
    // captions.
    ASSERT_EQ(captions.size(), 16u);
    EXPECT_EQ(std::vector<wxString>(captions.begin() + 12, captions.end()),
              (std::vector<wxString>{"Button Up", "Button Down", "Button Out", "Button Store"}));
}

TEST_F(SettingsCommandTest, OkRebuildsThePagesOfTheCurrentViewMode) {
    // Switching the view first shows that OK rebuilds the pages for the mode in use: five faders
    // and three extra pages, without the "Button Out" page that the button view gets.
    ASSERT_TRUE(Command(6025)); // the fader panel
    wxTEST_DIALOG(Command(kSettingsCommand),
                  AnswerDialog<dxRV860zeSettingsDlg>(wxID_OK, [](dxRV860zeSettingsDlg* dialog) {
                      Check(dialog, kUpDownPlayback, true);
                  }));
    EXPECT_EQ(PageCaptions(),
              (std::vector<wxString>{"Fader 1", "Fader 2", "Fader 3", "Fader 4", "Fader 5",
                                     "Button Up", "Button Down", "Button Store"}));
}

TEST_F(SettingsCommandTest, CancelKeepsTheShowEvenAfterASubDialogWasConfirmed) {
    // Taken before the dialog opens, so the comparison at the end covers the group table as well
    // as the options.
    const auto before = FrameSettings();
    wxTEST_DIALOG(Command(kSettingsCommand),
                  AnswerDialog<dxRV860zeSettingsDlg>(wxID_CANCEL,
                                                     [](dxRV860zeSettingsDlg* dialog) {
                                                         Choose(dialog, kMergeMode, 2);
                                                         Check(dialog, kUpDownPlayback, true);
                                                         // Mode 3 has to be selected before the click, since
                                                         // it is the mode whose button opens the groups
                                                         // dialog. That dialog runs inside this callback,
                                                         // while the settings dialog is still open.
                                                         Choose(dialog, kOperationMode, 3);
                                                         Click(dialog, kSubDialogButton);
                                                     }),
                  AnswerDialog<dxGroupsEditDlg>(
                      wxID_OK, [](dxGroupsEditDlg* groups) { Row(groups, 5)->SetSelection(0); }));
    // Group row 5 was set to 0 and confirmed, yet that edit went only to the settings dialog's
    // copy, which Cancel drops.
    EXPECT_EQ(FrameSettings(), before);
    EXPECT_EQ(PageCaptions().size(), 12u);
}

TEST_F(SettingsCommandTest, SavedShowCarriesExactlyTheChosenBytes) {
    wxTEST_DIALOG(Command(kSettingsCommand),
                  AnswerDialog<dxRV860zeSettingsDlg>(wxID_OK,
                                                     [](dxRV860zeSettingsDlg* dialog) {
                                                         Choose(dialog, kMergeMode, 1);
                                                         Check(dialog, kStoreDisable, true);
                                                         Check(dialog, kFlashButtons, false);
                                                         Choose(dialog, kStartup, 12);
                                                         Choose(dialog, kFadeTable, 3);
                                                         Choose(dialog, kOperatingMode, 8);
                                                         Choose(dialog, kIntensityMasterMode, 2);
                                                         // The four key choices share one id: position 0 is
                                                         // offKey, which gets 4, and position 3 is storeKey,
                                                         // which gets 5.
                                                         Choose(dialog, kKeys, 4, 0);
                                                         Choose(dialog, kKeys, 5, 3);
                                                         Choose(dialog, kOperationMode, 3);
                                                         // The groups dialog opens before the delay dialog,
                                                         // and the answers below are listed in that same
                                                         // order. Each click relies on a mode chosen above:
                                                         // operation mode 3 and operating mode 8.
                                                         Click(dialog, kSubDialogButton);
                                                         Click(dialog, kDelayButton);
                                                     }),
                  AnswerDialog<dxGroupsEditDlg>(wxID_OK,
                                                [](dxGroupsEditDlg* groups) {
                                                    for (int row = 0; row < 4; ++row)
                                                        Row(groups, row)->SetSelection(0);
                                                }),
                  AnswerDialog<dxSwitchTimeDlg>(
                      wxID_OK, [](dxSwitchTimeDlg* times) { SpinRow(times, 2)->SetValue(20); }));
    // The check then reads the file back from disk, so it covers writing and parsing and not just
    // the show in memory.
    m_frame->Files().SaveFile(TempFile("settings.rvz"));

    // Starting from a new show's settings means that the comparison also fails if an option not
    // listed here has changed.
    auto expected = NewShowSettingsJson();
    expected["mergeMode"] = 1;
    expected["storeDisable"] = 1;
    expected["flashButtonsEnabled"] = 0;
    expected["startup"] = 12;
    expected["fadeTable"] = 3;
    expected["operatingMode"] = 8;
    expected["intensityMasterMode"] = 2;
    expected["offKey"] = 4;
    expected["storeKey"] = 5;
    expected["operationMode"] = 3;
    for (int i = 0; i < 4; ++i)
        expected["groups"][i] = 0;
    expected["switchTimes"][2] = 20;
    EXPECT_EQ(DumpedSettings(TempPath("settings.rvz")), expected);
}

// The tool writes any byte into an option; the dialogs must show such a show
// without asserting and hand back only what the user changed.
TEST_F(SettingsCommandTest, HostileShowFileOpensAndKeepsWhatIsNotTouched) {
    nlohmann::json hostile = {{"settings", NewShowSettingsJson()}};
    nlohmann::json& settings = hostile["settings"];
    // Arrays are not numbers, so the two tables are skipped here and filled below. switchModeBits
    // is a 32-bit mask rather than an option byte and gets its own value.
    for (auto& [name, value] : settings.items())
        if (value.is_number() && name != "switchModeBits")
            value = 255;
    for (int i = 0; i < 32; ++i) {
        // Group 0 becomes 1000, group 1 becomes -7 and the others 99, which lie above and below
        // the 20 choices of a row.
        settings["groups"][i] = i < 2 ? (i == 0 ? 1000 : -7) : 99;
        settings["switchTimes"][i] = 0;
    }
    settings["switchModeBits"] = 0xFFFFFFFFu;
    WriteToolShow(hostile.dump(), TempPath("hostile.rvz"));
    m_frame->Files().LoadFile(TempFile("hostile.rvz"));
    // Confirms that the odd bytes survived loading; otherwise the checks below would prove nothing
    // about the dialogs.
    ASSERT_EQ(FrameSettings()["mergeMode"], 255);

    std::vector<int> selections;
    std::vector<int> groupRows;
    std::vector<int> delayRows;
    wxTEST_DIALOG(
        Command(kSettingsCommand),
        AnswerDialog<dxRV860zeSettingsDlg>(wxID_OK,
                                           [&](dxRV860zeSettingsDlg* dialog) {
                                               for (int id : {kMergeMode, kStartup, kOperationMode})
                                                   selections.push_back(
                                                       FindChoice(dialog, id)->GetSelection());
                                               // Runs the enabling rules while the mode choices
                                               // have no selection.
                                               RefreshUi(dialog);
                                               Choose(dialog, kOperationMode, 3);
                                               Click(dialog, kSubDialogButton);
                                               Choose(dialog, kOperatingMode, 9);
                                               Click(dialog, kDelayButton);
                                           }),
        AnswerDialog<dxGroupsEditDlg>(wxID_OK,
                                      [&](dxGroupsEditDlg* groups) {
                                          // Three rows cover the three kinds of value: 1000 and 99
                                          // show as the last entry, 19, and -7 shows as 0.
                                          for (int row = 0; row < 3; ++row)
                                              groupRows.push_back(Row(groups, row)->GetSelection());
                                      }),
        AnswerDialog<dxSwitchTimeDlg>(wxID_OK, [&](dxSwitchTimeDlg* times) {
            // The stored 0 appears as 1, the lowest value the row shows.
            delayRows.push_back(SpinRow(times, 0)->GetValue());
        }));
    EXPECT_EQ(selections, (std::vector<int>{wxNOT_FOUND, wxNOT_FOUND, wxNOT_FOUND}));
    EXPECT_EQ(groupRows, (std::vector<int>{19, 0, 19}));
    EXPECT_EQ(delayRows, (std::vector<int>{1}));

    // Begins with the loaded values, so whatever is not listed below must come back as it was,
    // such as mergeMode at 255.
    auto expected = settings;
    // A check box has two states, so 255 shows as on and is stored as 1.
    expected["storeDisable"] = expected["flashButtonsEnabled"] = expected["upDownPlayback"] = 1;
    expected["operationMode"] = 3;
    expected["operatingMode"] = 9;
    // Master Enable is kept only in operating mode 1; mode 9 stores 0.
    expected["masterEnable"] = 0;
    // Confirming the groups dialog writes back its 20 rows as shown. Entries 20 to 31 have no row
    // and stay 99.
    for (int i = 0; i < 20; ++i)
        expected["groups"][i] = i < 2 ? (i == 0 ? 19 : 0) : 19;
    // The delay dialog covers 12 entries, which go from 0 to 1; the other 20 stay 0.
    for (int i = 0; i < 12; ++i)
        expected["switchTimes"][i] = 1;
    // Converted to the same JSON type as the expected value, in which the order of the keys does
    // not count.
    EXPECT_EQ(nlohmann::json(FrameSettings()), expected);
}
