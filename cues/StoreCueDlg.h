// "Store Step": asks for the step number, crossfade and duration with which
// the editor's levels are stored, and the step's note. It stores nothing
// itself; the caller reads the values back after OK.
#pragma once

#include "ShowTypes.h"

#include <bitset>
#include <string>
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
        kNoteId = 6005,     // the step's note, free text
    };
    // Slot s is set when step number s + 1 holds a step.
    using TakenSlots = std::bitset<kSlotCount>;

    // A step number below 1 proposes 1; a time of -1 (none) proposes 2 s.
    dxStoreCueDlg(int stepNumber, int fade, int duration, const TakenSlots& used = {});

    // The chosen step number, 1 to 100; -1 without the spin control.
    int GetStepNumber() const;
    int GetFadeTime() const { return m_fade; }
    int GetDurationTime() const { return m_duration; }
    // The note field's text in UTF-8; the caller proposes the step's note.
    std::string GetNote() const;
    void SetNote(const std::string& note);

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
