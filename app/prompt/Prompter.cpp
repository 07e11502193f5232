#include "Prompter.h"

int dxDialogPrompter::Ask(const dxQuestion& question) {
    wxMessageDialog dialog(&m_parent, question.message, question.caption, question.style);
    if (!question.extendedMessage.empty())
        dialog.SetExtendedMessage(question.extendedMessage);
    if (question.yes && question.no && question.cancel)
        dialog.SetYesNoCancelLabels(*question.yes, *question.no, *question.cancel);
    else if (question.yes && question.no)
        dialog.SetYesNoLabels(*question.yes, *question.no);
    else if (question.ok && question.cancel)
        dialog.SetOKCancelLabels(*question.ok, *question.cancel);
    return dialog.ShowModal();
}

// The toolkit's own message box, with no window of ours as its parent.
void dxDialogPrompter::Tell(const wxString& message, const wxString& caption) {
    wxMessageBox(message, caption, wxOK | wxCENTRE);
}
