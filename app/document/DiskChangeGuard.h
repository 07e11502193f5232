// The show's file rewritten by another program while the editor has it
// open: Save asks before it writes over that program's work, and a window
// that becomes active again offers to read the file anew while the show
// has no changes of its own.
#pragma once

#include "Prompter.h"
#include "ShowDocument.h"

enum class OverwriteChoice {
    kOverwrite, // write the show over the file, or the file did not change
    kSaveAs,    // save the show as another file instead
    kCancel,
};

class dxDiskChangeGuard {
public:
    dxDiskChangeGuard(dxShowDocument& document, dxPrompter& prompter)
        : m_document(document), m_prompter(prompter) {}

    // Before the show is saved to path.
    OverwriteChoice AskBeforeSaving(const wxString& path);
    // True when the user chose to read the file again; Keep leaves the show
    // and asks no more until the file changes again.
    bool OfferReload();

private:
    wxString FileName() const;

    dxShowDocument& m_document;
    dxPrompter& m_prompter;
    bool m_asking = false;
};
