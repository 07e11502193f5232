// What the settings dialog tests share: finding a dialog's controls, pressing
// its buttons, and answering the modal dialogs it opens.
#pragma once

#include "GroupsEditDlg.h"
#include "ModalTestSupport.h"
#include "SettingsDlg.h"
#include "SwitchModeDlg.h"
#include "SwitchTimeDlg.h"

#include <gtest/gtest.h>
#include <wx/testing.h>

class wxCheckBox;
class wxChoice;
class wxRadioBox;
class wxSpinCtrl;

// The nth window with id below root, in creation order (several controls
// can share an identifier).
wxWindow* FindControl(wxWindow* root, int id, int nth = 0);
wxChoice* FindChoice(wxWindow* root, int id, int nth = 0);
wxCheckBox* FindCheckBox(wxWindow* root, int id);
wxRadioBox* Row(wxDialog* dialog, int row);
wxSpinCtrl* SpinRow(wxDialog* dialog, int row);

// Presses the button as a click would.
void Click(wxWindow* root, int id);
// Runs the toolkit's update-UI refresh over the dialog and its controls.
void RefreshUi(wxWindow* dialog);

// The settings dialog's controls by the names of their fields.
enum SettingsControl : int {
    kMergeMode = 6000,
    kStoreDisable = 6001,
    kStartup = 6002,
    kOperationMode = 6003,
    kFadeTable = 6004,
    kOperatingMode = 6005,
    kIntensityMasterMode = 6006,
    kMasterEnable = 6007,
    kKeys = 6008, // Off, Up, Down and Store Key, in that order
    kFlashButtons = 6012,
    kUpDownPlayback = 6013,
    kSubDialogButton = 6014,
    kDelayButton = 6015,
};
