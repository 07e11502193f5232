#include "StatusFields.h"

#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

namespace {
constexpr int kDeviceStatusWidth = 140;
constexpr int kPreviewStatusWidth = 320;
constexpr int kStepTotalWidth = 110;
constexpr int kInputStatusWidth = 190;
const wxColour kOverLimitColour(200, 0, 0);

int Index(StatusField field) {
    return static_cast<int>(field);
}
} // namespace

wxString DeviceStatusText(DeviceStatus status) {
    switch (status) {
    case DeviceStatus::kNoDeviceFound:
        return "No Device found";
    case DeviceStatus::kConnected:
        return "Device Connected";
    case DeviceStatus::kNoAccess:
        return "No Access";
    case DeviceStatus::kNoDevice:
        return "No Device";
    case DeviceStatus::kImport:
        return "Import";
    case DeviceStatus::kExport:
        return "Export";
    case DeviceStatus::kBackup:
        return "Backup";
    case DeviceStatus::kFailed:
        break;
    }
    return "Failed";
}

void dxStatusFields::Create() {
    wxStatusBar* bar = m_frame.CreateStatusBar(Index(StatusField::kInput), wxSTB_DEFAULT_STYLE,
                                               wxID_ANY, "status_line");
    SetFields(Index(StatusField::kInput));
    m_stepTotal = new wxStaticText(bar, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxST_NO_AUTORESIZE, "step_total");
    bar->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        PlaceStepTotal();
        event.Skip();
    });
}

void dxStatusFields::SetFields(std::size_t count) {
    const int widths[kFieldCount] = {-1, kDeviceStatusWidth, kStepTotalWidth, kPreviewStatusWidth,
                                     kInputStatusWidth};
    m_frame.GetStatusBar()->SetFieldsCount(static_cast<int>(count), widths);
}

void dxStatusFields::PlaceStepTotal() {
    wxRect field;
    if (m_stepTotal && m_frame.GetStatusBar()->GetFieldRect(Index(StatusField::kStepTotal), field))
        m_stepTotal->SetSize(field.Deflate(2, 1));
}

// The fields keep their texts as their number changes.
void dxStatusFields::ShowInput(const wxString& text) {
    const std::size_t input = static_cast<std::size_t>(StatusField::kInput);
    if (m_shown[input] == text)
        return;
    m_shown[input] = text;
    SetFields(text.empty() ? input : kFieldCount);
    if (!text.empty())
        m_frame.SetStatusText(text, Index(StatusField::kInput));
    PlaceStepTotal();
}

void dxStatusFields::Show(StatusField field, const wxString& text) {
    m_shown[static_cast<std::size_t>(field)] = text;
    m_frame.SetStatusText(text, Index(field));
}

// Writing a field draws the bar again.
void dxStatusFields::ShowIfChanged(StatusField field, const wxString& text) {
    if (m_shown[static_cast<std::size_t>(field)] != text)
        Show(field, text);
}

void dxStatusFields::ShowDevice(DeviceStatus status) {
    Show(StatusField::kDevice, DeviceStatusText(status));
    if (status == DeviceStatus::kImport || status == DeviceStatus::kExport ||
        status == DeviceStatus::kBackup)
        m_frame.GetStatusBar()->Update();
}

void dxStatusFields::ShowStepTotal(int steps, int most) {
    wxString text = wxString::Format("Steps %d/%d", steps, most);
    Show(StatusField::kStepTotal, text);
    if (!m_stepTotal)
        return;
    m_stepTotal->SetLabel(text);
    m_stepTotal->SetForegroundColour(steps > most ? kOverLimitColour
                                                  : m_frame.GetStatusBar()->GetForegroundColour());
    m_stepTotal->Refresh();
}
