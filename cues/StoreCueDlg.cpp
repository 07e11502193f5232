#include "StoreCueDlg.h"

#include "ShortenedSteps.h"
#include "StepTimeText.h"
#include "TimeValidator.h"

#include <algorithm>
#include <optional>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

namespace {
constexpr int kBorder = 5;
constexpr int kSpinWidth = 50;
constexpr int kComboWidth = 70;
constexpr StepTime kProposedTime = 2000;
const wxSize kInitialSize(300, 200);

StepTime Proposed(StepTime time) {
    return time == kNoTime ? kProposedTime : time;
}

wxArrayString Choices(std::initializer_list<const char*> texts) {
    wxArrayString choices;
    for (const char* text : texts)
        choices.Add(text);
    return choices;
}

// The step number the spin control's text names, if it names one that a
// cuelist has. The text, not the value: the value is already pulled into the
// control's range, so it cannot tell that 150 was typed.
std::optional<int> TypedStepNumber(const wxString& text) {
    long number = 0;
    if (!text.Strip(wxString::both).ToLong(&number) || number < 1 || number > kSlotCount)
        return std::nullopt;
    return static_cast<int>(number);
}

bool IsEnterKey(int key) {
    return key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
}
} // namespace

dxStoreCueDlg::dxStoreCueDlg(int stepNumber, int fade, int duration, const TakenSlots& used)
    : wxDialog(nullptr, wxID_ANY, _("Store Step"), wxDefaultPosition, kInitialSize,
               wxDEFAULT_DIALOG_STYLE, "dialog"),
      m_stepNumber(stepNumber < 1 ? 1 : stepNumber), m_fade(Proposed(fade)),
      m_duration(Proposed(duration)), m_used(used) {
    CreateControls();
    Bind(wxEVT_CHAR_HOOK, &dxStoreCueDlg::OnCharHook, this);
    StepSpin()->SetFocus();
    TransferDataToWindow();
    UpdateStepNote();
    UpdateTimeNote();
}

wxSizer* dxStoreCueDlg::CreateStepNumberRow() {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* spin =
        new wxSpinCtrl(this, kStepNumberId, wxString::Format("%d", m_stepNumber), wxDefaultPosition,
                       wxSize(kSpinWidth, -1), wxSP_ARROW_KEYS, 1, kSlotCount, m_stepNumber);
    // The toolkit's spin control needs more than the width asked for to show
    // its buttons whole; beside the note, the row would squeeze it to that.
    spin->SetMinSize(wxSize(std::max(kSpinWidth, spin->GetBestSize().x), -1));
    spin->Bind(wxEVT_SPINCTRL, [this](wxCommandEvent&) { UpdateStepNote(); });
    spin->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateStepNote(); });
    row->Add(spin, 1, wxALIGN_CENTER_VERTICAL);
    // Wide enough for the longest note, so that the dialog keeps its size.
    row->Add(new wxStaticText(this, kStepNoteId, _("steps go from 1 to 100")), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT, kBorder);
    return row;
}

void dxStoreCueDlg::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto add = [top](wxWindow* control) { top->Add(control, 0, wxEXPAND | wxALL, kBorder); };

    add(new wxStaticText(this, wxID_ANY, _("Step Number")));
    top->Add(CreateStepNumberRow(), 0, wxEXPAND | wxALL, kBorder);
    add(new wxStaticText(this, wxID_ANY, _("Crossfade Time")));
    add(new wxComboBox(this, kFadeId, dxTimeValidator::TimeToText(m_fade), wxDefaultPosition,
                       wxSize(kComboWidth, -1),
                       Choices({"0s", "1s", "5s", "10s", "30s", "1:00s", "2:00s"}), wxCB_DROPDOWN,
                       dxTimeValidator(&m_fade, dxTimeValidator::NoTime::kRefused)));
    add(new wxStaticText(this, wxID_ANY, _("Duration")));
    add(new wxComboBox(this, kDurationId, dxTimeValidator::TimeToText(m_duration),
                       wxDefaultPosition, wxSize(kComboWidth, -1),
                       Choices({"STOP", "0s", "1s", "5s", "10s", "30s", "1:00s", "2:00s", "OFF"}),
                       wxCB_DROPDOWN, dxTimeValidator(&m_duration)));
    add(new wxStaticText(this, kTimeNoteId, wxEmptyString));
    add(new wxStaticText(this, wxID_ANY, _("Note")));
    add(new wxTextCtrl(this, kNoteId));
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kBorder);
    for (int id : {kFadeId, kDurationId})
        FindWindow(id)->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateTimeNote(); });

    SetSizer(top);
    Layout();
    SetClientSize(top->GetMinSize());
}

wxSpinCtrl* dxStoreCueDlg::StepSpin() const {
    return dynamic_cast<wxSpinCtrl*>(FindWindow(kStepNumberId));
}

std::string dxStoreCueDlg::GetNote() const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(kNoteId))->GetValue().utf8_string();
}

void dxStoreCueDlg::SetNote(const std::string& note) {
    dynamic_cast<wxTextCtrl*>(FindWindow(kNoteId))->ChangeValue(wxString::FromUTF8(note));
}

int dxStoreCueDlg::GetStepNumber() const {
    wxSpinCtrl* spin = StepSpin();
    return spin ? spin->GetValue() : -1;
}

// Storing on a used number replaces that step: the note says so before
// Enter does it.
void dxStoreCueDlg::UpdateStepNote() {
    auto* note = dynamic_cast<wxStaticText*>(FindWindow(kStepNoteId));
    std::optional<int> number = TypedStepNumber(StepSpin()->GetTextValue());
    wxString text;
    if (!number)
        text = _("steps go from 1 to 100");
    else if (m_used.test(*number - 1))
        text = wxString::Format(_("replaces step %d"), *number);
    if (note->GetLabel() != text)
        note->SetLabel(text);
}

// A time longer than the show file holds stays: a SceneBank recording plays
// it in full. The note says what the file and the controller will keep.
void dxStoreCueDlg::UpdateTimeNote() {
    bool shortened = false;
    for (int id : {kFadeId, kDurationId}) {
        auto* combo = dynamic_cast<wxComboBox*>(FindWindow(id));
        std::optional<StepTime> time = ReadTimeField(combo->GetValue().utf8_string());
        shortened = shortened || (time && ImageShortensTime(*time));
    }
    wxString text;
    if (shortened)
        text = wxString::Format(_("The show file shortens times to %s"),
                                dxTimeValidator::TimeToText(kLongestImageTime));
    auto* note = dynamic_cast<wxStaticText*>(FindWindow(kTimeNoteId));
    if (note->GetLabel() != text) {
        note->SetLabel(text);
        GetSizer()->SetSizeHints(this);
    }
}

bool dxStoreCueDlg::Validate() {
    if (!TypedStepNumber(StepSpin()->GetTextValue())) {
        wxMessageBox(_("Step numbers go from 1 to 100"), _("Message"), wxOK | wxCENTRE);
        StepSpin()->SetFocus();
        StepSpin()->SetSelection(-1, -1);
        return false;
    }
    return wxDialog::Validate();
}

// The dialog takes Tab and Enter before its controls do: a combo box would
// otherwise send Tab to its own drop-down button, and Enter there opens the
// list again instead of confirming. While a list is open it has the keys.
void dxStoreCueDlg::OnCharHook(wxKeyEvent& event) {
    int key = event.GetKeyCode();
    bool plain = !event.HasAnyModifiers();
    if (key == WXK_TAB && (plain || event.GetModifiers() == wxMOD_SHIFT)) {
        MoveFocus(!event.ShiftDown());
        return;
    }
    if (IsEnterKey(key) && plain && !dynamic_cast<wxButton*>(FindFocus())) {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(FindWindow(wxID_OK));
        ProcessWindowEvent(ok);
        return;
    }
    event.Skip();
}

void dxStoreCueDlg::MoveFocus(bool forward) {
    wxWindow* const order[] = {StepSpin(),          FindWindow(kFadeId), FindWindow(kDurationId),
                               FindWindow(kNoteId), FindWindow(wxID_OK), FindWindow(wxID_CANCEL)};
    const int count = static_cast<int>(std::size(order));
    wxWindow* focus = FindFocus();
    int current = -1;
    for (int i = 0; i < count; ++i)
        if (focus && order[i]->IsDescendant(focus))
            current = i;
    int next = current < 0 ? 0 : (current + (forward ? 1 : count - 1)) % count;
    order[next]->SetFocus();
    if (auto* combo = dynamic_cast<wxComboBox*>(order[next]))
        combo->SelectAll();
    else if (auto* spin = dynamic_cast<wxSpinCtrl*>(order[next]))
        spin->SetSelection(-1, -1);
    else if (auto* text = dynamic_cast<wxTextCtrl*>(order[next]))
        text->SelectAll();
}
