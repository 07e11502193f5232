// The undo history of the show, as the toolkit's command processor keeps it.
#pragma once

#include <wx/cmdproc.h>

// The toolkit names the Redo item "&Redo …" each time it relabels the Edit
// menu, which gives Redo the letter of Record Step. This history relabels it
// with a letter of its own.
class dxUndoHistory : public wxCommandProcessor {
public:
    using wxCommandProcessor::wxCommandProcessor;

    void SetMenuStrings() override;
};
