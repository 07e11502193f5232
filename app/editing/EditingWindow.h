// What the step editing commands ask of the window besides its message
// boxes: the dialogs that are no question (a step's number and times, a
// cuelist to choose, the 16-bit table) and the status bar's message. The
// dialogs themselves are in EditingDialogs.h; a test answers in their place.
#pragma once

#include "ShowTypes.h"

#include <bitset>
#include <string>
#include <wx/arrstr.h>
#include <wx/string.h>

// What the step dialog proposes; the dialog refuses the taken slots' numbers
// unless asked to replace them.
struct dxStepProposal {
    int number = 1;
    StepTime fade = 0;
    StepTime duration = 0;
    std::bitset<kSlotCount> taken;
    std::string note{}; // UTF-8, empty for none
};

// The number, times and note the user gave; the number may name no slot.
struct dxStepAnswer {
    int number = 0;
    StepTime fade = 0;
    StepTime duration = 0;
    std::string note{};
};

class dxEditingWindow {
public:
    // False when the user cancelled.
    virtual bool AskStep(const dxStepProposal& proposal, dxStepAnswer& answer) = 0;
    // The index of the choice taken, -1 for none.
    virtual int ChooseCueList(const wxString& title, const wxString& message,
                              const wxArrayString& choices) = 0;
    // table as the dialog shows it and, after OK, as the user set it.
    virtual bool AskFineChannels(Mask16Table& table) = 0;
    virtual void ShowEditingMessage(const wxString& text) = 0;

protected:
    ~dxEditingWindow() = default;
};
