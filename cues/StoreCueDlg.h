// "Store Step": asks for the step number, crossfade and duration with which
// the editor's levels are stored. It stores nothing itself; the caller reads
// the three values back after OK.
#pragma once

#include "ShowTypes.h"

#include <wx/dialog.h>

class dxStoreCueDlg : public wxDialog {
public:
    // A step number below 1 proposes 1; a time of -1 (none) proposes 2 s.
    dxStoreCueDlg(int stepNumber, int fade, int duration);

    // The chosen step number, 1 to 120; -1 without the spin control.
    int GetStepNumber() const;
    int GetFadeTime() const { return m_fade; }
    int GetDurationTime() const { return m_duration; }

private:
    void CreateControls();

    int m_stepNumber;
    int m_fade;
    int m_duration;
};
