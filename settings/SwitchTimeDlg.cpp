/*
 * Shows one spin control per switch in the shared row dialog and reads the delays back as whole
 * counts of 100 ms. The panel is created before the rows, as AddSwitchRow adds to its sizer, and
 * FinishRowDialog comes last to place it in the window.
 */
#include "SwitchTimeDlg.h"

#include <algorithm>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/translation.h>

namespace {
constexpr int kBorder = 5;
constexpr int kSpinWidth = 60;
constexpr int kMinDelay = 1;   // 0.1 s
constexpr int kMaxDelay = 100; // 10 s
} // namespace

dxSwitchTimeDlg::dxSwitchTimeDlg(const std::int32_t* values, int count) {
    CreateRowDialog(this, _("Switch Delay Times"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_rowCount = RowCount(count);
    m_panel = CreateRowPanel(this);
    for (int row = 0; row < m_rowCount; ++row)
        AddSwitchRow(row, values[row]);
    // Added to top before FinishRowDialog adds the panel, so the text stands above the rows.
    top->Add(new wxStaticText(this, wxID_ANY, _("Switch delay times in 100mS steps"),
                              wxDefaultPosition, wxDefaultSize, 0, "staticText"),
             0, wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
    FinishRowDialog(this, top, m_panel);
}

dxSwitchTimeDlg::~dxSwitchTimeDlg() = default;

// A show file can carry a delay of 0, which the control cannot show; it
// shows the shortest delay instead, and the 0 survives unless the dialog is
// confirmed.
void dxSwitchTimeDlg::AddSwitchRow(int row, std::int32_t delay) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(new wxStaticText(m_panel, wxID_ANY, wxString::Format(_("Switch %d"), row + 1),
                               wxDefaultPosition, wxDefaultSize, 0, "staticText"),
              0, wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
    // Clamping keeps the start value inside the control's range: 0 shows as 1 and 250 as 100. The
    // panel owns the control; the array only points to it.
    m_spinCtrls[row] = new wxSpinCtrl(m_panel, kFirstSpinId + row, wxEmptyString, wxDefaultPosition,
                                      wxSize(kSpinWidth, -1), wxSP_ARROW_KEYS, kMinDelay, kMaxDelay,
                                      std::clamp(delay, kMinDelay, kMaxDelay), "wxSpinCtrl");
    line->Add(m_spinCtrls[row], 0, 0, 0);
    m_panel->GetSizer()->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
}

void dxSwitchTimeDlg::GetSwitchTimes(std::int32_t* values) const {
    if (!values)
        return;
    // Shown rows are written whether edited or not, so clamped start values reach the table too.
    for (int row = 0; row < m_rowCount; ++row)
        values[row] = m_spinCtrls[row]->GetValue();
}
