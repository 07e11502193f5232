// The progress dialog of a wait (dxProgressWait): the toolkit's generic one,
// standing over the window it belongs to and modal to the application.
//
// On GTK it is modal as the toolkit's own dialogs are: transient for the
// window and holding all input with a grab, while the other windows keep
// their look. Disabled instead, as the generic dialog does with a parent,
// the editor's window would be restyled and drawn anew, greyed as the dialog
// comes and again as it goes, each time holding the event loop up for longer
// than a frame. So the dialog is made without a parent, which disables
// nothing, and placed over the window just before it first shows.
#pragma once

#include <wx/progdlg.h>

class dxProgressDialog : public wxGenericProgressDialog {
public:
    dxProgressDialog(wxWindow* over, const wxString& title, const wxString& text, int maximum);

    bool Show(bool show = true) override;

private:
    wxWindow* m_over;
    bool m_placed = false;
};
