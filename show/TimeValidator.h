// Binds a text field (a text control or a combo box) to a StepTime: the
// field shows the time as text, and only a text that reads as a time is
// taken back.
#pragma once

#include "ShowTypes.h"

#include <wx/validate.h>

class dxTimeValidator : public wxValidator {
public:
    // time may be null: such a validator only filters keys and checks text.
    explicit dxTimeValidator(StepTime* time = nullptr);
    dxTimeValidator(const dxTimeValidator& other);
    ~dxTimeValidator() override;

    wxObject* Clone() const override { return new dxTimeValidator(*this); }
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

    static wxString TimeToText(StepTime time);
    // kNoTime when the text is not a time.
    static StepTime TextToTime(const wxString& text);

private:
    void OnChar(wxKeyEvent& event);

    StepTime* m_time;

    wxDECLARE_EVENT_TABLE();
};
