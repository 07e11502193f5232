/*
 * Shows the progress dialog over its window in two ways: on GTK the tie to the window is made by
 * hand at the first Show, elsewhere the parent and wxPD_APP_MODAL given to Create do it.
 */
#include "ProgressDialog.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {
constexpr int kStyle = wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_AUTO_HIDE;
} // namespace

#ifdef __WXGTK__

dxProgressDialog::dxProgressDialog(wxWindow* over, const wxString& title, const wxString& text,
                                   int maximum)
    : m_over(over) {
    // Create shows the dialog itself and so reaches the Show below, which needs m_over already
    // set.
    Create(title, text, maximum, nullptr, kStyle);
}

bool dxProgressDialog::Show(bool show) {
    if (show && !m_placed && m_over) {
        m_placed = true;
        // m_over may be a control inside a window, but GTK ties a dialog only to a top-level one.
        wxWindow* top = wxGetTopLevelParent(m_over);
        gtk_window_set_transient_for(GTK_WINDOW(GetHandle()), GTK_WINDOW(top->GetHandle()));
        gtk_window_set_modal(GTK_WINDOW(GetHandle()), TRUE);
        wxRect area = top->GetScreenRect();
        // Centres the dialog: 400 by 200 over a window of 800 by 600 at (100, 100) goes to (300,
        // 300).
        Move(area.GetPosition() + (area.GetSize() - GetSize()) / 2);
    }
    return wxGenericProgressDialog::Show(show);
}

#else

dxProgressDialog::dxProgressDialog(wxWindow* over, const wxString& title, const wxString& text,
                                   int maximum)
    : m_over(over) {
    Create(title, text, maximum, over, kStyle | wxPD_APP_MODAL);
}

bool dxProgressDialog::Show(bool show) {
    return wxGenericProgressDialog::Show(show);
}

#endif
