// "Fine Channel Assignment": the signed distance from each channel to its
// fine channel, one spin control per channel; the wheel scrolls the rows
// and changes only the control that has the focus. The markers on the fine
// channels are not edited here; GetAssignment sets them.
#pragma once

#include "ShowTypes.h"

#include <array>
#include <wx/dialog.h>

class wxScrolledWindow;
class wxSpinCtrl;

class dxFineSelectDlg : public wxDialog {
public:
    // Identifiers of the dialog's own controls.
    enum ControlId {
        kClearId = 6000,
        kPanelId = 6001,
        kFirstSpinId = 6002, // channel n has kFirstSpinId + n - 1
    };

    // Reads table only here; a fine channel's marker shows as 0.
    explicit dxFineSelectDlg(const Mask16Table& table);

    // Writes the edited offsets into table and marks the channels they
    // point at.
    void GetAssignment(Mask16Table& table) const;

private:
    void CreateChannelRows(const Mask16Table& table);
    wxSizer* CreateButtonRow();
    wxSize OpeningClientSize() const;
    void OnClear(wxCommandEvent& event);
    void OnSpinWheel(wxMouseEvent& event);
    void ScrollPanelByWheel(const wxMouseEvent& event);

    wxScrolledWindow* m_panel = nullptr;
    std::array<wxSpinCtrl*, kChannelCount> m_spins{};
    int m_wheelRotation = 0; // what is left of the wheel below one notch

    wxDECLARE_EVENT_TABLE();
};
