// Steps on the system clipboard: in a format of their own for another
// editor, and as the same JSON text for anything that takes text. The text
// is the tool's form of a cuelist's steps, so what a text editor shows of
// them can be pasted back.
#pragma once

#include "ShowTypes.h"

#include <string>
#include <vector>
#include <wx/string.h>

// The clipboard format's name.
extern const char* const kStepsClipboardFormat;

// False when the clipboard cannot be opened. notes are the steps' notes,
// one per step, empty for none; they travel with the steps.
bool PutStepsOnClipboard(const std::vector<CueStep>& steps, const std::vector<std::string>& notes);

enum class ClipboardSteps {
    Taken,
    // Nothing on the clipboard the editor could read as text.
    NoText,
    // Text that is not an array of steps; the reason comes with it.
    NotSteps,
};

struct ClipboardRead {
    ClipboardSteps result = ClipboardSteps::NoText;
    std::vector<CueStep> steps;
    std::vector<std::string> notes; // one per step, empty for none
    wxString reason;
};

ClipboardRead TakeStepsFromClipboard();
