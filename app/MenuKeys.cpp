#include "MenuKeys.h"

#include <wx/menuitem.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#else
#include <wx/accel.h>
#endif

// A label with "\t" and the key would have the toolkit install the key as
// the menu's own accelerator. GTK's menu label can show a key without
// binding it; elsewhere the menu's accelerator is the only way to show one.
void ShowKeyInMenu(wxMenuItem* item, int keyCode) {
#ifdef __WXGTK__
    GtkWidget* widget = item->GetMenuItem();
    GtkWidget* label = widget ? gtk_bin_get_child(GTK_BIN(widget)) : nullptr;
    if (label && GTK_IS_ACCEL_LABEL(label))
        gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), gdk_unicode_to_keyval(keyCode),
                                  static_cast<GdkModifierType>(0));
#else
    item->SetItemLabel(item->GetItemLabel() + "\t" +
                       wxAcceleratorEntry(wxACCEL_NORMAL, keyCode).ToString());
#endif
}

int KeyShownInMenu(const wxMenuItem* item) {
#ifdef __WXGTK__
    GtkWidget* widget = item->GetMenuItem();
    GtkWidget* label = widget ? gtk_bin_get_child(GTK_BIN(widget)) : nullptr;
    if (!label || !GTK_IS_ACCEL_LABEL(label))
        return 0;
    guint key = 0;
    GdkModifierType modifiers{};
    gtk_accel_label_get_accel(GTK_ACCEL_LABEL(label), &key, &modifiers);
    return static_cast<int>(gdk_keyval_to_unicode(key));
#else
    wxAcceleratorEntry* entry = item->GetAccel();
    int key = entry ? entry->GetKeyCode() : 0;
    delete entry;
    return key;
#endif
}
