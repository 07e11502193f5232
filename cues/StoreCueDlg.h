// "Store Step": asks for the step number, crossfade and duration with which
// the editor's levels are stored. It stores nothing itself; the caller reads
// the three values back after OK.
#pragma once

#include "ShowTypes.h"

#include <bitset>
#include <wx/dialog.h>

class wxSpinCtrl;
class wxStaticText;

class dxStoreCueDlg : public wxDialog {
public:
    // Identifiers of the dialog's own controls.
    enum ControlId {
        kStepNumberId = 6000,
        kFadeId = 6001,
        kDurationId = 6002,
        kStepNoteId = 6003, // beside the number: what storing there replaces
        kTimeNoteId = 6004, // below the times: what the show file shortens
    };
    // Slot s is set when step number s + 1 holds a step.
    using TakenSlots = std::bitset<kSlotCount>;

    // A step number below 1 proposes 1; a time of -1 (none) proposes 2 s.
    dxStoreCueDlg(int stepNumber, int fade, int duration, const TakenSlots& used = {});

    // The chosen step number, 1 to 100; -1 without the spin control.
    int GetStepNumber() const;
    int GetFadeTime() const { return m_fade; }
    int GetDurationTime() const { return m_duration; }

    // The step number first, then the two times.
    bool Validate() override;

private:
    void CreateControls();
    wxSizer* CreateStepNumberRow();
    wxSpinCtrl* StepSpin() const;
    void UpdateStepNote();
    void UpdateTimeNote();
    void OnCharHook(wxKeyEvent& event);
    void MoveFocus(bool forward);

    int m_stepNumber;
    int m_fade;
    int m_duration;
    TakenSlots m_used;
};
