#include "FineSelectDlg.h"

#include "FineChannels.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/translation.h>

namespace {
constexpr int kChannelsPerRow = 5;
constexpr int kLabelWidth = 30;
constexpr int kLabelGap = 5;
constexpr int kSpinGap = 10;
constexpr int kRowBorder = 2;
constexpr int kButtonBorder = 5;
constexpr int kSpinWidth = 50;
constexpr int kLargestOffset = 127;
constexpr int kScrollRate = 10;
const wxSize kClientSize(400, 300);
} // namespace

wxBEGIN_EVENT_TABLE(dxFineSelectDlg, wxDialog)
    EVT_BUTTON(kClearId, dxFineSelectDlg::OnClear)
wxEND_EVENT_TABLE()

dxFineSelectDlg::dxFineSelectDlg(const Mask16Table& table)
    : wxDialog(nullptr, wxID_ANY, _("Fine Channel Assignment"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER,
               "dialog") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_panel =
        new wxScrolledWindow(this, kPanelId, wxDefaultPosition, wxDefaultSize, wxVSCROLL, "panel");
    m_panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    CreateChannelRows(table);
    m_panel->SetScrollRate(kScrollRate, kScrollRate);
    top->Add(m_panel, 1, wxEXPAND);
    top->Add(CreateButtonRow(), 0, wxEXPAND);

    SetSizer(top);
    Layout();
    SetClientSize(OpeningClientSize());
    Centre(wxBOTH);
}

// The last row holds the two channels left over from rows of five and is
// added without the border of the full rows.
void dxFineSelectDlg::CreateChannelRows(const Mask16Table& table) {
    wxBoxSizer* row = nullptr;
    int spinWidth = kSpinWidth;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (!row)
            row = new wxBoxSizer(wxHORIZONTAL);
        int offset = ShownOffset(table[channel]);
        row->Add(new wxStaticText(m_panel, wxID_ANY, wxString::Format("%d", channel + 1),
                                  wxDefaultPosition, wxSize(kLabelWidth, -1), wxALIGN_RIGHT),
                 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, kLabelGap);
        m_spins[channel] =
            new wxSpinCtrl(m_panel, kFirstSpinId + channel, wxString::Format("%d", offset),
                           wxDefaultPosition, wxSize(kSpinWidth, -1), wxSP_ARROW_KEYS,
                           -kLargestOffset, kLargestOffset, offset, "wxSpinCtrl");
        // The toolkit may need more than the width asked for to show a spin
        // control's buttons; all controls are alike, so the first one tells.
        if (channel == 0)
            spinWidth = std::max(kSpinWidth, m_spins[channel]->GetBestSize().x);
        m_spins[channel]->SetMinSize(wxSize(spinWidth, -1));
        row->Add(m_spins[channel], 0, wxRIGHT, kSpinGap);
        if (row->GetItemCount() == 2 * kChannelsPerRow) {
            m_panel->GetSizer()->Add(row, 0, wxALL, kRowBorder);
            row = nullptr;
        }
    }
    if (row)
        m_panel->GetSizer()->Add(row);
}

// As large as asked for, and wide enough that every column of channels
// shows: the panel scrolls only up and down.
wxSize dxFineSelectDlg::OpeningClientSize() const {
    int rows = m_panel->GetSizer()->GetMinSize().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    return wxSize(std::max(kClientSize.x, rows), kClientSize.y);
}

wxSizer* dxFineSelectDlg::CreateButtonRow() {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(this, kClearId, _("Clear"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "button"),
             0, wxLEFT | wxALIGN_CENTER_VERTICAL, kButtonBorder);
    row->AddStretchSpacer();
    row->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 1, wxEXPAND);
    return row;
}

void dxFineSelectDlg::GetAssignment(Mask16Table& table) const {
    std::array<int, kChannelCount> offsets;
    for (int channel = 0; channel < kChannelCount; ++channel)
        offsets[channel] = m_spins[channel]->GetValue();
    AssignFineChannels(offsets, table);
}

// Only the controls: the caller's table changes on OK, if at all.
void dxFineSelectDlg::OnClear(wxCommandEvent&) {
    for (wxSpinCtrl* spin : m_spins)
        spin->SetValue(0);
}
