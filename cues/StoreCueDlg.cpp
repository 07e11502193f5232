#include "StoreCueDlg.h"

#include "TimeValidator.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace {
enum ControlId { kStepNumberId = 6000, kFadeId = 6001, kDurationId = 6002 };

constexpr int kBorder = 5;
constexpr int kSpinWidth = 50;
constexpr int kComboWidth = 70;
// The dialog accepts numbers beyond the 100 slots; the caller ignores them.
constexpr int kHighestStepNumber = 120;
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
} // namespace

dxStoreCueDlg::dxStoreCueDlg(int stepNumber, int fade, int duration)
    : wxDialog(nullptr, wxID_ANY, "Store Step", wxDefaultPosition, kInitialSize,
               wxDEFAULT_DIALOG_STYLE, "dialog"),
      m_stepNumber(stepNumber < 1 ? 1 : stepNumber), m_fade(Proposed(fade)),
      m_duration(Proposed(duration)) {
    CreateControls();
    FindWindow(kStepNumberId)->SetFocus();
    TransferDataToWindow();
}

void dxStoreCueDlg::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto add = [top](wxWindow* control) { top->Add(control, 0, wxEXPAND | wxALL, kBorder); };

    add(new wxStaticText(this, wxID_ANY, "Step Number"));
    add(new wxSpinCtrl(this, kStepNumberId, wxString::Format("%d", m_stepNumber), wxDefaultPosition,
                       wxSize(kSpinWidth, -1), wxSP_ARROW_KEYS, m_stepNumber, kHighestStepNumber,
                       m_stepNumber));
    add(new wxStaticText(this, wxID_ANY, "Crossfade Time"));
    add(new wxComboBox(this, kFadeId, dxTimeValidator::TimeToText(m_fade), wxDefaultPosition,
                       wxSize(kComboWidth, -1),
                       Choices({"0s", "1s", "5s", "10s", "30s", "1:00s", "2:00s"}), wxCB_DROPDOWN,
                       dxTimeValidator(&m_fade)));
    add(new wxStaticText(this, wxID_ANY, "Duration"));
    add(new wxComboBox(this, kDurationId, dxTimeValidator::TimeToText(m_duration),
                       wxDefaultPosition, wxSize(kComboWidth, -1),
                       Choices({"STOP", "0s", "1s", "5s", "10s", "30s", "1:00s", "2:00s", "OFF"}),
                       wxCB_DROPDOWN, dxTimeValidator(&m_duration)));
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kBorder);

    SetSizer(top);
    Layout();
    SetClientSize(top->GetMinSize());
}

int dxStoreCueDlg::GetStepNumber() const {
    auto* spin = dynamic_cast<wxSpinCtrl*>(FindWindow(kStepNumberId));
    return spin ? spin->GetValue() : -1;
}
