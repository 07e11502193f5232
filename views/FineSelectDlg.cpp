#include "FineSelectDlg.h"

#include "FineChannels.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/display.h>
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
constexpr int kExplanationBorder = 5;
// A window's frame before the window manager has told its size: a title bar.
constexpr int kFrameAllowance = 40;
const wxSize kClientSize(400, 300);
const char* const kExplanation =
    wxTRANSLATE("Each number says where the channel's fine channel lies: 1 is the next "
                "channel, -1 the one before, 0 none.");

// A display's work area, or the first display's for a window not yet on one.
wxRect WorkArea(const wxWindow* window) {
    int display = wxDisplay::GetFromWindow(window);
    return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
}
} // namespace

wxBEGIN_EVENT_TABLE(dxFineSelectDlg, wxDialog)
    EVT_BUTTON(kClearId, dxFineSelectDlg::OnClear)
wxEND_EVENT_TABLE()

dxFineSelectDlg::dxFineSelectDlg(const Mask16Table& table)
    : wxDialog(nullptr, wxID_ANY, _("Fine Channel Assignment"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER,
               "dialog") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* explanation = new wxStaticText(this, wxID_ANY, wxGetTranslation(kExplanation));
    top->Add(explanation, 0, wxALL, kExplanationBorder);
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
    // Wrapped to the width the channels take, so that it adds one line.
    explanation->Wrap(GetClientSize().x - 2 * kExplanationBorder);
    Layout();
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
        m_spins[channel]->Bind(wxEVT_MOUSEWHEEL, &dxFineSelectDlg::OnSpinWheel, this);
        row->Add(m_spins[channel], 0, wxRIGHT, kSpinGap);
        if (row->GetItemCount() == 2 * kChannelsPerRow) {
            m_panel->GetSizer()->Add(row, 0, wxALL, kRowBorder);
            row = nullptr;
        }
    }
    if (row)
        m_panel->GetSizer()->Add(row);
}

// Wide enough that every column of channels shows, so that the panel
// scrolls only up and down, and as tall as the screen's work area allows
// (with room for the window's frame), up to every row of channels.
wxSize dxFineSelectDlg::OpeningClientSize() const {
    int scrollbar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    int width = std::max(kClientSize.x, m_panel->GetSizer()->GetMinSize().x + scrollbar);
    int besidePanel = GetSizer()->GetMinSize().y - m_panel->GetBestSize().y;
    int everyRow = m_panel->GetSizer()->GetMinSize().y + besidePanel;
    wxSize frame = GetSize() - GetClientSize();
    int room = WorkArea(this).height - std::max(frame.y, kFrameAllowance);
    return wxSize(width, std::max(kClientSize.y, std::min(room, everyRow)));
}

// A wheel turned over the rows is meant for the rows: a control takes it
// only once it has the focus, as a control being edited, and otherwise it
// goes to the panel, whose toolkit handler would not see it.
void dxFineSelectDlg::OnSpinWheel(wxMouseEvent& event) {
    auto* spin = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (spin && spin->HasFocus()) {
        event.Skip();
        return;
    }
    ScrollPanelByWheel(event);
}

void dxFineSelectDlg::ScrollPanelByWheel(const wxMouseEvent& event) {
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() <= 0)
        return;
    m_wheelRotation += event.GetWheelRotation();
    int notches = m_wheelRotation / event.GetWheelDelta();
    m_wheelRotation -= notches * event.GetWheelDelta();
    if (notches == 0)
        return;
    int x = 0, y = 0;
    m_panel->GetViewStart(&x, &y);
    m_panel->Scroll(x, std::max(0, y - notches * event.GetLinesPerAction()));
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
