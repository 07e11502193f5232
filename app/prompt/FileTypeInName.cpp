/*
 * On GTK, renames the file in a save dialog when another type is chosen: the handler reads the
 * name, asks NameForFileType for the new one and writes it back if it differs; elsewhere it does
 * nothing.
 */
#include "FileTypeInName.h"

#include "FileRequest.h"

#include <wx/filedlg.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>

namespace {

// Holds the dialog by reference, so the dialog must outlive the handler; the wildcard is a copy.
struct NameFollower {
    wxFileDialog& dialog;
    wxString wildcard;
};

extern "C" void FollowChosenFilter(GObject*, GParamSpec*, gpointer data) {
    auto* follower = static_cast<NameFollower*>(data);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(follower->dialog.GetHandle());
    gchar* current = gtk_file_chooser_get_current_name(chooser);
    if (!current)
        return;
    wxString name = wxString::FromUTF8(current);
    g_free(current);
    wxString renamed = NameForFileType(name, follower->wildcard, follower->dialog.GetFilterIndex());
    if (renamed != name)
        gtk_file_chooser_set_current_name(chooser, renamed.utf8_str());
}

extern "C" void ForgetFollower(gpointer data, GClosure*) {
    delete static_cast<NameFollower*>(data);
}

} // namespace

// The chooser tells of a changed type as a change of its "filter" property,
// whether the user or the program chose it.
void FollowFileTypeInName(wxFileDialog& dialog, const wxString& wildcard) {
    // GLib calls ForgetFollower when the handler is disconnected, at the latest with the dialog's
    // widget, and that frees the follower.
    g_signal_connect_data(dialog.GetHandle(), "notify::filter", G_CALLBACK(FollowChosenFilter),
                          new NameFollower{dialog, wildcard}, ForgetFollower, GConnectFlags(0));
}

#else

void FollowFileTypeInName(wxFileDialog&, const wxString&) {}

#endif
