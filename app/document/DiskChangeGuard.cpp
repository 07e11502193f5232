#include "DiskChangeGuard.h"

#include <wx/filename.h>

namespace {
const char kCaption[] = "File Changed";
} // namespace

wxString dxDiskChangeGuard::FileName() const {
    return wxString(wxUniChar(0x201C)) + wxFileName(m_document.Path()).GetFullName() +
           wxUniChar(0x201D);
}

// Only the show's own file can have been changed under it; another path
// gets the file dialog's own question.
OverwriteChoice dxDiskChangeGuard::AskBeforeSaving(const wxString& path) {
    if (path != m_document.Path() || !m_document.FileChangedOnDisk())
        return OverwriteChoice::kOverwrite;
    dxQuestion question{FileName() +
                            " was changed by another program since it was opened or saved.",
                        kCaption, wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING};
    question.extendedMessage =
        "Overwrite it with the show in the editor, or save the show as another file?";
    question.yes.emplace("&Overwrite");
    question.no.emplace(wxString::FromUTF8("Save &As\u2026"));
    question.cancel.emplace(wxID_CANCEL);
    switch (m_prompter.Ask(question)) {
    case wxID_YES:
        return OverwriteChoice::kOverwrite;
    case wxID_NO:
        return OverwriteChoice::kSaveAs;
    default:
        return OverwriteChoice::kCancel;
    }
}

// The question itself takes the focus from the window and gives it back,
// which must not ask again.
bool dxDiskChangeGuard::OfferReload() {
    if (m_asking || m_document.IsModified() || !m_document.FileChangedOnDisk())
        return false;
    m_asking = true;
    dxQuestion question{FileName() + " was changed by another program. Reload it?", kCaption,
                        wxYES_NO | wxICON_QUESTION};
    question.extendedMessage = "The show in the editor has no unsaved changes.";
    question.yes.emplace("&Reload");
    question.no.emplace("&Keep This Show");
    bool reload = m_prompter.Ask(question) == wxID_YES;
    m_asking = false;
    if (!reload)
        m_document.NoteFileOnDisk();
    return reload;
}
