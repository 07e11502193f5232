/*
 * Loads the option bytes into choices and check boxes and the group, delay and switch-mode tables
 * into members, and writes both back in StoreSettings. For a choice the list position is the
 * stored byte, so the order of the text lists is part of the data format. Update handlers work out
 * from the current selections which controls are enabled, and one button opens the editor that
 * matches the operation mode. Those editors change the member tables, and only after OK, so no
 * DeviceSettings changes before StoreSettings runs.
 */
#include "SettingsDlg.h"

#include "GroupsEditDlg.h"
#include "SwitchModeDlg.h"
#include "SwitchTimeDlg.h"

#include <initializer_list>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>

namespace {

// Selections of the Operation Mode and Operating Mode choices that the
// enabling rules and the sub-dialog buttons depend on.
constexpr int kSwapGroups = 3;
constexpr int kFlashToggle = 4;
constexpr int kMaster = 1;
// Positions 8 and 9 are the two Up/Down modes, so a test for 8 or above covers both. A mode added
// after them would count as Up/Down too.
constexpr int kFirstUpDownMode = 8;

// Rows that the groups and switch-mode dialogs show, out of the 32 entries the tables hold.
constexpr int kButtonRows = 20;
// Rows of the delay dialog; it leaves entries 12 to 31 of the table unedited.
constexpr int kSwitchRows = 12;
constexpr int kBorder = 5;
constexpr int kNarrow = 70;
constexpr int kWide = 120;

// wxTRANSLATE only marks the text for the message catalogue. The lookup waits for
// CreateButtonAndDinBox, because this constant is set before a language can be loaded.
const char* const kBoxTitle =
    wxTRANSLATE("Options only for Button and DIN version (RV860zeb / RV860din))");

// Translates the marked texts at call time and keeps their order, since the position is what gets
// stored.
wxArrayString List(std::initializer_list<const char*> texts) {
    wxArrayString list;
    for (const char* text : texts)
        list.Add(wxGetTranslation(text));
    return list;
}

// first, then format filled with 1 to 12.
wxArrayString CountedList(const wxString& first, const wxString& format) {
    // Position n holds the number n and position 0 the first text. The list has 13 entries, so 12
    // is the largest byte that can be shown.
    wxArrayString list;
    list.Add(first);
    for (int n = 1; n <= 12; ++n)
        list.Add(wxString::Format(format, n));
    return list;
}

wxArrayString MergeModes() {
    return List({wxTRANSLATE("HTP"), wxTRANSLATE("LTP"), wxTRANSLATE("Priority"),
                 wxTRANSLATE("Remote Disable (channel 512)")});
}

// Positions 3 and 4 must stay equal to kSwapGroups and kFlashToggle, which choose the sub-dialog.
wxArrayString OperationModes() {
    return List({wxTRANSLATE("Swap (only 1 Cuelist is active)"),
                 wxTRANSLATE("Toggle (all 12 Cuelists can be active"),
                 wxTRANSLATE("Flash (Cuelist are temporary)"), wxTRANSLATE("Swap Groups"),
                 wxTRANSLATE("Flash/Toggle (individual per cuelist)")});
}

wxArrayString FadeTables() {
    return List({wxTRANSLATE("Table 1 (0/1/2/5 sec)"), wxTRANSLATE("Table 2 (0/5/10/15 sec)"),
                 wxTRANSLATE("Table 3 (1/10/15/20 sec)"), wxTRANSLATE("Table 4 (5/10/20/30 sec)")});
}

// Position 1 must match kMaster, and the Up/Down modes must start at kFirstUpDownMode and stay
// last.
wxArrayString OperatingModes() {
    return List({wxTRANSLATE("Normal"), wxTRANSLATE("Master"), wxTRANSLATE("Slave"),
                 wxTRANSLATE("Slave (last)"), wxTRANSLATE("DMX remote (chan 1-50)"),
                 wxTRANSLATE("DMX remote (chan 51-100)"), wxTRANSLATE("DMX remote (chan 101-150)"),
                 wxTRANSLATE("DMX remote (chan 151-200)"),
                 wxTRANSLATE("12x Up/Down mode (RV860ZEB and Din only"),
                 wxTRANSLATE("6x Up/Down mode (RV860ZEB and Din only")});
}

wxArrayString IntensityMasterModes() {
    return List({wxTRANSLATE("Intensity (up/down Intensity 0% - 200%)"),
                 wxTRANSLATE("Speed (up/down Speed)"),
                 wxTRANSLATE("Split (up/down Intensity  off/store Speed"), wxTRANSLATE("Disabled"),
                 wxTRANSLATE("Intensity (up/down Intensity 0% - 100%)")});
}

// There is no top border: the bottom border of whatever comes before supplies the gap, so that
// borders do not add up.
wxSizerFlags LabelFlags() {
    return wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
}

wxSizerFlags ControlFlags() {
    return LabelFlags().Expand();
}

void AddLabel(wxSizer* sizer, wxWindow* parent, const wxString& text) {
    sizer->Add(new wxStaticText(parent, wxID_ANY, text), LabelFlags());
}

// A byte from a show file can lie outside the list; the choice then shows
// no selection rather than a wrong one, and the byte is kept (StoreSelection).
wxChoice* NewChoice(wxWindow* parent, int id, int width, const wxArrayString& list,
                    std::uint8_t byte) {
    // The width acts as a minimum, as the sizers stretch the control beyond it.
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxSize(width, -1), list);
    choice->SetSelection(byte < list.size() ? byte : wxNOT_FOUND);
    return choice;
}

wxCheckBox* NewCheckBox(wxWindow* parent, int id, const wxString& label, std::uint8_t byte) {
    auto* box = new wxCheckBox(parent, id, label);
    // A non-zero byte ticks the box and CheckByte stores a ticked box as 1, so a 7 comes back as
    // 1.
    box->SetValue(byte != 0);
    return box;
}

// A choice and a button side by side, the choice taking the spare width.
wxSizer* ChoiceWithButton(wxChoice* choice, wxButton* button) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(choice, wxSizerFlags(1).Expand().Border(wxRIGHT, kBorder));
    row->Add(button);
    return row;
}

void StoreSelection(const wxChoice* choice, std::uint8_t& byte) {
    int selection = choice->GetSelection();
    // Without this test the -1 for no selection would be stored as 255. Real positions fit a byte,
    // as the longest list has 13 entries.
    if (selection != wxNOT_FOUND)
        byte = static_cast<std::uint8_t>(selection);
}

std::uint8_t CheckByte(const wxCheckBox* box) {
    return box->IsChecked() ? 1 : 0;
}

} // namespace

// The toolkit sends update events while it is idle, so the enabling rules follow a changed choice
// without a handler on the choice itself.
wxBEGIN_EVENT_TABLE(dxRV860zeSettingsDlg, wxDialog)
    EVT_UPDATE_UI(dxRV860zeSettingsDlg::kMasterEnableId, dxRV860zeSettingsDlg::OnUpdateMasterEnable)
    EVT_UPDATE_UI(dxRV860zeSettingsDlg::kSubDialogId, dxRV860zeSettingsDlg::OnUpdateSubDialogButton)
    EVT_UPDATE_UI(dxRV860zeSettingsDlg::kDelayId, dxRV860zeSettingsDlg::OnUpdateDelay)
    EVT_BUTTON(dxRV860zeSettingsDlg::kSubDialogId, dxRV860zeSettingsDlg::OnSubDialog)
    EVT_BUTTON(dxRV860zeSettingsDlg::kDelayId, dxRV860zeSettingsDlg::OnDelay)
wxEND_EVENT_TABLE()

dxRV860zeSettingsDlg::dxRV860zeSettingsDlg(const DeviceSettings& settings)
    : wxDialog(nullptr, wxID_ANY, _("Settings")) {
    // The controls must exist before SetFocus below and before the first update event, whose
    // handlers use the choice pointers without a null check.
    CreateControls(settings);
    TakeTables(settings);
    CentreOnScreen();
    m_mergeModeChoice->SetFocus();
}

void dxRV860zeSettingsDlg::CreateControls(const DeviceSettings& settings) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The labels keep their distance below what precedes them; the first one
    // gets the same from the window's edge, or its letters touch the frame.
    column->AddSpacer(kBorder);
    AddLabel(column, this, _("Merge Mode"));
    m_mergeModeChoice = NewChoice(this, kMergeModeId, kNarrow, MergeModes(), settings.mergeMode);
    column->Add(m_mergeModeChoice, ControlFlags());

    m_storeDisableCheck = NewCheckBox(
        this, kStoreDisableId, _("Store Disable (changing cues on the device is not possible)"),
        settings.storeDisable);
    m_flashButtonsCheck = NewCheckBox(this, kFlashButtonsId, _("Flash Buttons Enabled"),
                                      settings.flashButtonsEnabled);
    m_upDownPlaybackCheck =
        NewCheckBox(this, kUpDownPlaybackId, _("Use Up/Down and Store button as playback"),
                    settings.upDownPlayback);
    column->Add(m_storeDisableCheck, ControlFlags());
    column->Add(m_flashButtonsCheck, ControlFlags());
    column->Add(m_upDownPlaybackCheck, ControlFlags());

    column->Add(CreateButtonAndDinBox(settings), ControlFlags());

    AddLabel(column, this, _("Intensity Master Mode (not for din)"));
    m_intensityMasterModeChoice = NewChoice(this, kIntensityMasterModeId, kNarrow,
                                            IntensityMasterModes(), settings.intensityMasterMode);
    column->Add(m_intensityMasterModeChoice, ControlFlags());

    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), ControlFlags());
    // This comes last because the window takes its size, and its minimum size, from what the
    // column holds by now.
    SetSizerAndFit(column);
}

wxStaticBoxSizer* dxRV860zeSettingsDlg::CreateButtonAndDinBox(const DeviceSettings& settings) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxGetTranslation(kBoxTitle));
    // Controls in the box are children of the static box, not of the dialog. Their button and
    // update events still travel up the parents to the dialog's event table.
    wxWindow* parent = box->GetStaticBox();

    AddLabel(box, parent, _("Startup"));
    m_startupChoice = NewChoice(parent, kStartupId, kNarrow,
                                CountedList(_("no Startup"), _("Cuelist %d")), settings.startup);
    box->Add(m_startupChoice, ControlFlags());

    AddLabel(box, parent, _("Operation Mode"));
    m_operationModeChoice =
        NewChoice(parent, kOperationModeId, kNarrow, OperationModes(), settings.operationMode);
    // The "---" is a placeholder until OnUpdateSubDialogButton sets the label that fits the
    // selection.
    box->Add(ChoiceWithButton(m_operationModeChoice, new wxButton(parent, kSubDialogId, "---")),
             ControlFlags());

    AddLabel(box, parent, _("Fade Table"));
    m_fadeTableChoice = NewChoice(parent, kFadeTableId, kWide, FadeTables(), settings.fadeTable);
    box->Add(m_fadeTableChoice, ControlFlags());

    AddLabel(box, parent, _("Operating Mode"));
    m_operatingModeChoice =
        NewChoice(parent, kOperatingModeId, kWide, OperatingModes(), settings.operatingMode);
    box->Add(ChoiceWithButton(m_operatingModeChoice, new wxButton(parent, kDelayId, _("Delay"))),
             ControlFlags());

    AddLabel(box, parent, _("Special for din version"));
    box->Add(CreateDinRow(parent, settings), ControlFlags());
    return box;
}

// Five captioned choices over one list: "-" for none, or a button number.
wxSizer* dxRV860zeSettingsDlg::CreateDinRow(wxWindow* parent, const DeviceSettings& settings) {
    const wxArrayString buttons = CountedList("-", "%d");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto addColumn = [&](const wxString& caption, int id, std::uint8_t byte) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        AddLabel(column, parent, caption);
        wxChoice* choice = NewChoice(parent, id, kNarrow, buttons, byte);
        column->Add(choice, ControlFlags());
        row->Add(column, wxSizerFlags(1).Expand());
        return choice;
    };
    m_masterEnableChoice = addColumn(_("Master Enable"), kMasterEnableId, settings.masterEnable);
    // The four keys can share kKeyId because no event table entry uses it; StoreSettings reaches
    // each choice through its own member.
    m_offKeyChoice = addColumn(_("Off Key"), kKeyId, settings.offKey);
    m_upKeyChoice = addColumn(_("Up Key"), kKeyId, settings.upKey);
    m_downKeyChoice = addColumn(_("Down Key"), kKeyId, settings.downKey);
    m_storeKeyChoice = addColumn(_("Store Key"), kKeyId, settings.storeKey);
    return row;
}

// A group of -1 is how a cleared controller says "the button's own group";
// a delay above 100 cannot be set on the controller, so the default stands
// in for it. Both apply to all 32 entries, not only those a dialog shows.
void dxRV860zeSettingsDlg::TakeTables(const DeviceSettings& settings) {
    for (int i = 0; i < 32; ++i) {
        // Only -1 is replaced. Another value without a matching row, such as 25, stays in the
        // table until the groups dialog is confirmed.
        m_groups[i] = settings.groups[i] == -1 ? i : settings.groups[i];
        // The cast turns a negative delay into a huge number, so one comparison catches both ends:
        // -1 and 101 become 5, which is 0.5 s, while 0 and 100 pass unchanged.
        m_switchTimes[i] =
            static_cast<std::uint32_t>(settings.switchTimes[i]) > 100 ? 5 : settings.switchTimes[i];
    }
    m_switchModeBits = settings.switchModeBits;
}

void dxRV860zeSettingsDlg::StoreSettings(DeviceSettings& settings) const {
    StoreSelection(m_mergeModeChoice, settings.mergeMode);
    settings.storeDisable = CheckByte(m_storeDisableCheck);
    StoreSelection(m_startupChoice, settings.startup);
    StoreSelection(m_operationModeChoice, settings.operationMode);
    StoreSelection(m_fadeTableChoice, settings.fadeTable);
    StoreSelection(m_operatingModeChoice, settings.operatingMode);
    StoreSelection(m_intensityMasterModeChoice, settings.intensityMasterMode);
    // This tests the byte, not the choice, so the operating mode must be stored before this point.
    // If that choice has no selection, the byte that settings already held decides.
    if (settings.operatingMode == kMaster)
        StoreSelection(m_masterEnableChoice, settings.masterEnable);
    else
        settings.masterEnable = 0;
    StoreSelection(m_offKeyChoice, settings.offKey);
    StoreSelection(m_upKeyChoice, settings.upKey);
    StoreSelection(m_downKeyChoice, settings.downKey);
    StoreSelection(m_storeKeyChoice, settings.storeKey);
    settings.flashButtonsEnabled = CheckByte(m_flashButtonsCheck);
    settings.upDownPlayback = CheckByte(m_upDownPlaybackCheck);
    // The tables are copied whole, so the replacements made by TakeTables reach settings even if
    // no sub-dialog was opened.
    settings.groups = m_groups;
    settings.switchTimes = m_switchTimes;
    settings.switchModeBits = m_switchModeBits;
}

void dxRV860zeSettingsDlg::OnUpdateMasterEnable(wxUpdateUIEvent& event) {
    // Disabling the choice keeps its selection, which is there again when Master is chosen once
    // more. In the meantime StoreSettings writes 0.
    event.Enable(m_operatingModeChoice->GetSelection() == kMaster);
}

void dxRV860zeSettingsDlg::OnUpdateSubDialogButton(wxUpdateUIEvent& event) {
    switch (m_operationModeChoice->GetSelection()) {
    case kSwapGroups:
        event.Enable(true);
        event.SetText(_("Groups"));
        break;
    case kFlashToggle:
        event.Enable(true);
        event.SetText(_("Mode"));
        break;
    // This case also covers no selection, when the operation mode byte lay outside its list.
    default:
        event.Enable(false);
        event.SetText("---");
    }
}

void dxRV860zeSettingsDlg::OnUpdateDelay(wxUpdateUIEvent& event) {
    // No selection counts as -1 and so leaves the button disabled.
    event.Enable(m_operatingModeChoice->GetSelection() >= kFirstUpDownMode);
}

void dxRV860zeSettingsDlg::OnSubDialog(wxCommandEvent&) {
    // The mode is tested again here because the button's state is only as fresh as the last update
    // event.
    switch (m_operationModeChoice->GetSelection()) {
    case kSwapGroups:
        EditGroups();
        break;
    case kFlashToggle:
        EditSwitchModes();
        break;
    default:
        break;
    }
}

void dxRV860zeSettingsDlg::OnDelay(wxCommandEvent&) {
    if (m_operatingModeChoice->GetSelection() < kFirstUpDownMode)
        return;
    auto* dialog = new dxSwitchTimeDlg(m_switchTimes.data(), kSwitchRows);
    // ShowModal only hides the dialog when it ends, so the values can still be read from its
    // controls. Destroy must follow after OK and after Cancel alike.
    if (dialog->ShowModal() == wxID_OK)
        dialog->GetSwitchTimes(m_switchTimes.data());
    dialog->Destroy();
}

void dxRV860zeSettingsDlg::EditGroups() {
    // With 20 rows the groups run from 0 to 19. A stored 25 shows as the last choice, and OK
    // writes it back as 19; entries 20 to 31 are left alone.
    auto* dialog = new dxGroupsEditDlg(m_groups.data(), kButtonRows);
    if (dialog->ShowModal() == wxID_OK)
        dialog->GetGroups(m_groups.data());
    dialog->Destroy();
}

void dxRV860zeSettingsDlg::EditSwitchModes() {
    auto* dialog = new dxSwitchModeDlg(m_switchModeBits, kButtonRows);
    // OK replaces the whole word. Only bits 0 to 19 have rows, so bits 20 to 31 become 0, whereas
    // the other two dialogs keep the entries beyond their rows.
    if (dialog->ShowModal() == wxID_OK)
        m_switchModeBits = dialog->GetSwitchModeBits();
    dialog->Destroy();
}
