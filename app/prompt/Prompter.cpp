/*
 * Asks the user with message boxes and file dialogs. Ask turns a dxQuestion into a dialog, while
 * AskPathWithDialog runs the file dialog and, for a save, completes the name with the chosen
 * type's extension. MayWriteCompletedPath then asks, through Ask, before a completed name replaces
 * a file.
 */
#include "Prompter.h"

#include "FileTypeInName.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/translation.h>

int dxDialogPrompter::Ask(const dxQuestion& question) {
    wxMessageDialog dialog(m_parent, question.message, question.caption, question.style);
    if (!question.extendedMessage.empty())
        dialog.SetExtendedMessage(question.extendedMessage);
    // Labels count as a set: yes without no changes nothing, and yes with no goes before ok with
    // cancel.
    if (question.yes && question.no && question.cancel)
        dialog.SetYesNoCancelLabels(*question.yes, *question.no, *question.cancel);
    else if (question.yes && question.no)
        dialog.SetYesNoLabels(*question.yes, *question.no);
    else if (question.ok && question.cancel)
        dialog.SetOKCancelLabels(*question.ok, *question.cancel);
    return dialog.ShowModal();
}

// The toolkit's own message box, over the window as the questions are.
void dxDialogPrompter::Tell(const wxString& message, const wxString& caption) {
    wxMessageBox(message, caption, wxOK | wxCENTRE, m_parent);
}

bool AskPathWithDialog(wxWindow* parent, const dxFileRequest& request, wxString& path) {
    wxFileDialog dialog(parent, request.message, wxEmptyString, request.defaultFile,
                        request.wildcard, request.style, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    if (request.style & wxFD_SAVE)
        FollowFileTypeInName(dialog, request.wildcard);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath();
    if (!(request.style & wxFD_SAVE))
        return true;
    wxString ext = FilterExtension(request.wildcard, dialog.GetFilterIndex());
    if (ext.empty())
        return true;
    wxString typed = path;
    path = WithExtension(typed, ext);
    // Needs no path asker, since Ask is the one method used on it.
    dxDialogPrompter replace(parent, {});
    return MayWriteCompletedPath(replace, typed, path);
}

bool MayWriteCompletedPath(dxPrompter& prompter, const wxString& typed, const wxString& completed) {
    // An unchanged name was the dialog's to ask about. A typed show that became show.json is asked
    // about here if that file exists.
    if (completed == typed || !wxFileName::FileExists(completed))
        return true;
    dxQuestion question{wxString::Format(_("%s already exists.\nDo you want to replace it?"),
                                         wxFileName(completed).GetFullName()),
                        _("Save file"), wxYES_NO | wxNO_DEFAULT};
    // Any answer but Yes keeps the file.
    return prompter.Ask(question) == wxID_YES;
}
