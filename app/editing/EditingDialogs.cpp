/*
 * Runs each dialog modally and reads the user's values back only when it ends with OK; any other
 * ending returns false or -1.
 */
#include "EditingDialogs.h"

#include "FineSelectDlg.h"
#include "StoreCueDlg.h"

#include <wx/choicdlg.h>

bool AskStepWithDialog(const dxStepProposal& proposal, dxStepAnswer& answer) {
    auto* dialog =
        new dxStoreCueDlg(proposal.number, proposal.fade, proposal.duration, proposal.taken);
    dialog->SetNote(proposal.note);
    bool taken = dialog->ShowModal() == wxID_OK;
    if (taken)
        answer = {dialog->GetStepNumber(), dialog->GetFadeTime(), dialog->GetDurationTime(),
                  dialog->GetNote()};
    // Comes last because the getters above still read from the dialog; wxWidgets then deletes it,
    // so no delete follows.
    dialog->Destroy();
    return taken;
}

int ChooseCueListWithDialog(wxWindow* parent, const wxString& title, const wxString& message,
                            const wxArrayString& choices) {
    wxSingleChoiceDialog dialog(parent, message, title, choices);
    // -1 cannot be mistaken for a choice, since indices start at 0.
    if (dialog.ShowModal() != wxID_OK)
        return -1;
    return dialog.GetSelection();
}

bool AskFineChannelsWithDialog(Mask16Table& table) {
    auto* dialog = new dxFineSelectDlg(table);
    bool taken = dialog->ShowModal() == wxID_OK;
    if (taken)
        dialog->GetAssignment(table);
    dialog->Destroy();
    return taken;
}
