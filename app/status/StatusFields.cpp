/*
 * Lays out the fields of the frame's status bar and writes their texts, keeping the last text
 * given to each in m_shown so that repeated writes can be left out. Create comes first: the other
 * methods work on the bar it makes. The input's field is the last one, so it comes and goes by a
 * change of the field count alone. The step total is written twice, into its field and into a
 * label over it, which has to be placed again whenever the fields move.
 */
#include "StatusFields.h"

#include <algorithm>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/translation.h>

namespace {
constexpr int kDeviceStatusWidth = 140;
constexpr int kPreviewStatusWidth = 320;
constexpr int kStepTotalWidth = 110;
constexpr int kInputStatusWidth = 190;
const wxColour kOverLimitColour(200, 0, 0);

// The enumerators' order is the order of the fields on the bar. As kInput comes last, its index,
// 4, is also the number of fields without it.
int Index(StatusField field) {
    return static_cast<int>(field);
}

// Room for the longest device text in the user's language, beside the
// field's borders; never narrower than the English texts were given.
int DeviceStatusWidth(const wxWindow& bar) {
    constexpr int kBorders = 24;
    // Starting from the fixed width makes it the minimum: a text 130 pixels wide asks for 154,
    // while one of 100 leaves the field at 140.
    int widest = kDeviceStatusWidth;
    for (DeviceStatus status :
         {DeviceStatus::kNoDeviceFound, DeviceStatus::kConnected, DeviceStatus::kNoAccess,
          DeviceStatus::kNoDevice, DeviceStatus::kImport, DeviceStatus::kExport,
          DeviceStatus::kBackup, DeviceStatus::kFailed})
        widest = std::max(widest, bar.GetTextExtent(DeviceStatusText(status)).x + kBorders);
    return widest;
}
} // namespace

wxString DeviceStatusText(DeviceStatus status) {
    switch (status) {
    case DeviceStatus::kNoDeviceFound:
        return _("No Device found");
    case DeviceStatus::kConnected:
        return _("Device Connected");
    case DeviceStatus::kNoAccess:
        // TRANSLATORS: a controller is there but the user may not open it.
        return _("No Access");
    case DeviceStatus::kNoDevice:
        return _("No Device");
    case DeviceStatus::kImport:
        // TRANSLATORS: the status of a transfer from the controller.
        return _("Import");
    case DeviceStatus::kExport:
        // TRANSLATORS: the status of a transfer to the controller.
        return _("Export");
    case DeviceStatus::kBackup:
        return _("Backup");
    case DeviceStatus::kFailed:
        // Leaves the switch for the return below it, so that a value outside the enumerators gets
        // a text as well.
        break;
    }
    return _("Failed");
}

void dxStatusFields::Create() {
    wxStatusBar* bar = m_frame.CreateStatusBar(Index(StatusField::kInput), wxSTB_DEFAULT_STYLE,
                                               wxID_ANY, "status_line");
    // A new bar shares its width equally among its fields until widths are set.
    SetFields(Index(StatusField::kInput));
    m_stepTotal = new wxStaticText(bar, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxST_NO_AUTORESIZE, "step_total");
    bar->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        PlaceStepTotal();
        // Lets the bar's own handling of the new size run too.
        event.Skip();
    });
}

void dxStatusFields::SetFields(std::size_t count) {
    wxStatusBar* bar = m_frame.GetStatusBar();
    // The -1 gives the message whatever width the fixed fields leave. SetFieldsCount reads only as
    // many widths as it is given fields, so with 4 the input's width goes unused.
    const int widths[kFieldCount] = {-1, DeviceStatusWidth(*bar), kStepTotalWidth,
                                     kPreviewStatusWidth, kInputStatusWidth};
    bar->SetFieldsCount(static_cast<int>(count), widths);
}

void dxStatusFields::PlaceStepTotal() {
    wxRect field;
    // Deflate takes 2 pixels off the left and right and 1 off the top and bottom, which keeps the
    // label inside the field's border.
    if (m_stepTotal && m_frame.GetStatusBar()->GetFieldRect(Index(StatusField::kStepTotal), field))
        m_stepTotal->SetSize(field.Deflate(2, 1));
}

// The fields keep their texts as their number changes.
void dxStatusFields::ShowInput(const wxString& text) {
    const std::size_t input = static_cast<std::size_t>(StatusField::kInput);
    if (m_shown[input] == text)
        return;
    m_shown[input] = text;
    // An empty text leaves 4 fields, any other makes 5. The field must be there before its text is
    // set below.
    SetFields(text.empty() ? input : kFieldCount);
    if (!text.empty())
        m_frame.SetStatusText(text, Index(StatusField::kInput));
    // The input's field coming or going shifts the step total's field sideways, and the label does
    // not follow by itself.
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
    wxString text = wxString::Format(_("Steps %d/%d"), steps, most);
    Show(StatusField::kStepTotal, text);
    if (!m_stepTotal)
        return;
    m_stepTotal->SetLabel(text);
    // Only going over the limit turns the label red: with room for 100 steps, 100 keeps the bar's
    // colour and 101 does not.
    m_stepTotal->SetForegroundColour(steps > most ? kOverLimitColour
                                                  : m_frame.GetStatusBar()->GetForegroundColour());
    m_stepTotal->Refresh();
}
