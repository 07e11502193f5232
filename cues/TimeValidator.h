// Binds a text field (a text control or a combo box) to a StepTime: the
// field shows the time as text, and only a text that reads as a time is
// taken back.
#pragma once

#include "ShowTypes.h"

#include <wx/validate.h>

class dxTimeValidator : public wxValidator {
public:
    // Whether the field may hold "-": a crossfade of no time would free the
    // step's slot, so the crossfade field refuses it.
    enum class NoTime { kAllowed, kRefused };

    // time may be null: such a validator only filters keys and checks text.
    explicit dxTimeValidator(StepTime* time = nullptr, NoTime noTime = NoTime::kAllowed);
    dxTimeValidator(const dxTimeValidator& other);
    ~dxTimeValidator() override;

    wxObject* Clone() const override { return new dxTimeValidator(*this); }
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

    static wxString TimeToText(StepTime time);
    // kNoTime when the text is not a time.
    static StepTime TextToTime(const wxString& text);

    // What the field says while its last key was refused: its ground and
    // its text, set together so that the text stays readable under a dark
    // theme's light text colour too.
    static const wxColour& RefusedKeyColour();
    static const wxColour& RefusedKeyTextColour();

private:
    void OnChar(wxKeyEvent& event);
    void ShowRefusedKey(bool refused);

    StepTime* m_time;
    NoTime m_noTime;
    bool m_refusedShown = false;

    wxDECLARE_EVENT_TABLE();
};
