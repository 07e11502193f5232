/*
 * Looks up dialog controls by window id and drives them in-process, with no real mouse input. Each
 * typed finder casts what FindControl returns, so a missing control and one of another class both
 * come back null.
 */
#include "SettingsTestSupport.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>

namespace {

// Searches depth first, testing a child before its own children; root itself is not tested. The
// counter nth is shared by reference through the recursion and drops by one per match, so nth 1
// skips the first match and returns the second.
wxWindow* FindNth(wxWindow* root, int id, int& nth) {
    for (wxWindow* child : root->GetChildren()) {
        if (child->GetId() == id && nth-- == 0)
            return child;
        if (wxWindow* found = FindNth(child, id, nth))
            return found;
    }
    return nullptr;
}

} // namespace

wxWindow* FindControl(wxWindow* root, int id, int nth) {
    return FindNth(root, id, nth);
}

wxChoice* FindChoice(wxWindow* root, int id, int nth) {
    return dynamic_cast<wxChoice*>(FindControl(root, id, nth));
}

wxCheckBox* FindCheckBox(wxWindow* root, int id) {
    return dynamic_cast<wxCheckBox*>(FindControl(root, id));
}

wxRadioBox* Row(wxDialog* dialog, int row) {
    return dynamic_cast<wxRadioBox*>(FindControl(dialog, 6002 + row));
}

wxSpinCtrl* SpinRow(wxDialog* dialog, int row) {
    return dynamic_cast<wxSpinCtrl*>(FindControl(dialog, 6002 + row));
}

void Click(wxWindow* root, int id) {
    wxWindow* button = FindControl(root, id);
    ASSERT_NE(button, nullptr) << "button " << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

void RefreshUi(wxWindow* dialog) {
    dialog->UpdateWindowUI(wxUPDATE_UI_RECURSE);
}
