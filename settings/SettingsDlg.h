// Edits the controller's option bytes and, through the groups, switch-mode
// and delay dialogs, its per-button tables. Works on copies until the caller
// asks for them back after OK.
#pragma once

#include "DeviceSettings.h"

#include <array>
#include <cstdint>
#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxStaticBoxSizer;

class dxRV860zeSettingsDlg : public wxDialog {
public:
    // Identifiers of the dialog's own controls.
    enum ControlId {
        kMergeModeId = 6000,
        kStoreDisableId = 6001,
        kStartupId = 6002,
        kOperationModeId = 6003,
        kFadeTableId = 6004,
        kOperatingModeId = 6005,
        kIntensityMasterModeId = 6006,
        kMasterEnableId = 6007,
        kKeyId = 6008, // all four keys of the din row
        kFlashButtonsId = 6012,
        kUpDownPlaybackId = 6013,
        kSubDialogId = 6014,
        kDelayId = 6015,
    };

    explicit dxRV860zeSettingsDlg(const DeviceSettings& settings);

    // Copies the dialog's state into settings, leaving reserved6 and
    // maskPresent alone. A choice that shows no selection, because its byte
    // was outside its list, leaves its byte as settings holds it.
    void StoreSettings(DeviceSettings& settings) const;

private:
    void CreateControls(const DeviceSettings& settings);
    wxStaticBoxSizer* CreateButtonAndDinBox(const DeviceSettings& settings);
    wxSizer* CreateDinRow(wxWindow* parent, const DeviceSettings& settings);
    void TakeTables(const DeviceSettings& settings);

    void OnUpdateMasterEnable(wxUpdateUIEvent& event);
    void OnUpdateSubDialogButton(wxUpdateUIEvent& event);
    void OnUpdateDelay(wxUpdateUIEvent& event);
    void OnSubDialog(wxCommandEvent& event);
    void OnDelay(wxCommandEvent& event);
    void EditGroups();
    void EditSwitchModes();

    wxChoice* m_mergeModeChoice = nullptr;
    wxCheckBox* m_storeDisableCheck = nullptr;
    wxCheckBox* m_upDownPlaybackCheck = nullptr;
    wxChoice* m_startupChoice = nullptr;
    wxChoice* m_operationModeChoice = nullptr;
    wxChoice* m_fadeTableChoice = nullptr;
    wxChoice* m_operatingModeChoice = nullptr;
    wxChoice* m_intensityMasterModeChoice = nullptr;
    wxChoice* m_masterEnableChoice = nullptr;
    wxChoice* m_offKeyChoice = nullptr;
    wxChoice* m_upKeyChoice = nullptr;
    wxChoice* m_downKeyChoice = nullptr;
    wxChoice* m_storeKeyChoice = nullptr;
    wxCheckBox* m_flashButtonsCheck = nullptr;
    std::array<std::int32_t, 32> m_groups{};
    std::array<std::int32_t, 32> m_switchTimes{};
    std::uint32_t m_switchModeBits = 0;

    wxDECLARE_EVENT_TABLE();
};
