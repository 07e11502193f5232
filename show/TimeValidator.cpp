#include "TimeValidator.h"

#include "StepTimeText.h"

#include <wx/msgdlg.h>
#include <wx/textentry.h>
#include <wx/utils.h>

namespace {

// A combo box is a text entry too, but not a wxTextCtrl; this finds the text
// of either.
wxTextEntry* TextEntryOf(wxWindow* window) {
    return dynamic_cast<wxTextEntry*>(window);
}

bool IsTimeLetter(wxChar key) {
    return key == 'h' || key == 'H' || key == 'm' || key == 'M';
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dxTimeValidator, wxValidator)
    EVT_CHAR(dxTimeValidator::OnChar)
wxEND_EVENT_TABLE()
    // clang-format on

    dxTimeValidator::dxTimeValidator(StepTime* time)
    : m_time(time) {}

dxTimeValidator::dxTimeValidator(const dxTimeValidator& other)
    : wxValidator(other), m_time(other.m_time) {}

dxTimeValidator::~dxTimeValidator() = default;

wxString dxTimeValidator::TimeToText(StepTime time) {
    return wxString::FromUTF8(::TimeToText(time));
}

StepTime dxTimeValidator::TextToTime(const wxString& text) {
    return ::TextToTime(text.utf8_string());
}

bool dxTimeValidator::Validate(wxWindow*) {
    wxWindow* window = GetWindow();
    wxTextEntry* entry = TextEntryOf(window);
    if (!entry || !window->IsEnabled())
        return true;
    if (TextToTime(entry->GetValue()) != kNoTime)
        return true;
    wxMessageBox("Time format:\n\t00:00 or\n\t00.0\n\t00h00m00", "Message", wxOK | wxCENTRE);
    return false;
}

bool dxTimeValidator::TransferToWindow() {
    if (wxTextEntry* entry = TextEntryOf(GetWindow()); entry && m_time)
        entry->SetValue(TimeToText(*m_time));
    return true;
}

bool dxTimeValidator::TransferFromWindow() {
    if (wxTextEntry* entry = TextEntryOf(GetWindow()); entry && m_time)
        *m_time = TextToTime(entry->GetValue());
    return true;
}

// Letters other than the hour and minute marks can never be part of a typed
// time, so they are stopped here; everything else, "-" and spaces included,
// is left for Validate to refuse, so that editing keys keep working.
void dxTimeValidator::OnChar(wxKeyEvent& event) {
    if (GetWindow()) {
        wxChar key = event.GetUnicodeKey();
        if (key != WXK_NONE && wxIsalpha(key) && !IsTimeLetter(key)) {
            if (!wxValidator::IsSilent())
                wxBell();
            return;
        }
    }
    event.Skip();
}
