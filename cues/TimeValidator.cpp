#include "TimeValidator.h"

#include "StepTimeText.h"

#include <optional>
#include <wx/msgdlg.h>
#include <wx/textentry.h>
#include <wx/translation.h>
#include <wx/utils.h>

namespace {

// A combo box is a text entry too, but not a wxTextCtrl; this finds the text
// of either.
wxTextEntry* TextEntryOf(wxWindow* window) {
    return dynamic_cast<wxTextEntry*>(window);
}

// The field's text as it would read with key typed at the cursor.
wxString TextWithKey(const wxTextEntry& entry, wxChar key) {
    long from = 0, to = 0;
    entry.GetSelection(&from, &to);
    wxString text = entry.GetValue();
    return text.Left(from) + key + text.Mid(to);
}

const char* const kTypingHint = wxTRANSLATE("Times: 1.5, 2:30, 1h2m3, STOP, OFF or -");

} // namespace

wxBEGIN_EVENT_TABLE(dxTimeValidator, wxValidator)
    EVT_CHAR(dxTimeValidator::OnChar)
wxEND_EVENT_TABLE()

dxTimeValidator::dxTimeValidator(StepTime* time, NoTime noTime) : m_time(time), m_noTime(noTime) {}

dxTimeValidator::dxTimeValidator(const dxTimeValidator& other)
    : wxValidator(other), m_time(other.m_time), m_noTime(other.m_noTime) {}

dxTimeValidator::~dxTimeValidator() = default;

wxString dxTimeValidator::TimeToText(StepTime time) {
    return wxString::FromUTF8(::TimeToText(time));
}

StepTime dxTimeValidator::TextToTime(const wxString& text) {
    return ::TextToTime(text.utf8_string());
}

const wxColour& dxTimeValidator::RefusedKeyColour() {
    static const wxColour kPaleRed(255, 200, 200);
    return kPaleRed;
}

// Black on the pale red is about 14:1.
const wxColour& dxTimeValidator::RefusedKeyTextColour() {
    static const wxColour kBlack(0, 0, 0);
    return kBlack;
}

// The refused field takes the focus with its text selected, so that the user
// sees which of the dialog's times the message is about.
bool dxTimeValidator::Validate(wxWindow*) {
    wxWindow* window = GetWindow();
    wxTextEntry* entry = TextEntryOf(window);
    if (!entry || !window->IsEnabled())
        return true;
    std::optional<StepTime> time = ReadTimeField(entry->GetValue().utf8_string());
    if (time && !(*time == kNoTime && m_noTime == NoTime::kRefused))
        return true;
    wxMessageBox(_("Time format:\n\t00:00 or\n\t00.0\n\t00h00m00"), _("Message"), wxOK | wxCENTRE);
    window->SetFocus();
    entry->SelectAll();
    return false;
}

bool dxTimeValidator::TransferToWindow() {
    if (wxTextEntry* entry = TextEntryOf(GetWindow()); entry && m_time)
        entry->SetValue(TimeToText(*m_time));
    return true;
}

bool dxTimeValidator::TransferFromWindow() {
    if (wxTextEntry* entry = TextEntryOf(GetWindow()); entry && m_time)
        *m_time = ReadTimeField(entry->GetValue().utf8_string()).value_or(kNoTime);
    return true;
}

// Letters that can never be part of a time are stopped here, and the field
// shows it, since the bell is often silent; everything else, "-" and spaces
// included, is left for Validate to refuse, so that editing keys keep working.
void dxTimeValidator::OnChar(wxKeyEvent& event) {
    wxTextEntry* entry = TextEntryOf(GetWindow());
    wxChar key = event.GetUnicodeKey();
    if (entry && key != WXK_NONE && wxIsalpha(key)) {
        bool taken = key < 0x80 && IsTimeFieldLetter(static_cast<char>(key),
                                                     TextWithKey(*entry, key).utf8_string());
        ShowRefusedKey(!taken);
        if (!taken) {
            if (!wxValidator::IsSilent())
                wxBell();
            return;
        }
    } else if (entry && key != WXK_NONE) {
        ShowRefusedKey(false);
    }
    event.Skip();
}

void dxTimeValidator::ShowRefusedKey(bool refused) {
    if (refused == m_refusedShown)
        return;
    m_refusedShown = refused;
    wxWindow* window = GetWindow();
    window->SetBackgroundColour(refused ? RefusedKeyColour() : wxNullColour);
    window->SetForegroundColour(refused ? RefusedKeyTextColour() : wxNullColour);
    if (refused)
        window->SetToolTip(wxGetTranslation(kTypingHint));
    else
        window->UnsetToolTip();
    window->Refresh();
}
