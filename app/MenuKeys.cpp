#include "MenuKeys.h"

#include <wx/accel.h>
#include <wx/menuitem.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>

namespace {
guint KeyValue(int keyCode) {
    switch (keyCode) {
    case WXK_UP:
        return GDK_KEY_Up;
    case WXK_DOWN:
        return GDK_KEY_Down;
    case WXK_LEFT:
        return GDK_KEY_Left;
    case WXK_RIGHT:
        return GDK_KEY_Right;
    case WXK_ESCAPE:
        return GDK_KEY_Escape;
    case WXK_RETURN:
        return GDK_KEY_Return;
    case WXK_TAB:
        return GDK_KEY_Tab;
    case WXK_PAGEUP:
        return GDK_KEY_Page_Up;
    case WXK_PAGEDOWN:
        return GDK_KEY_Page_Down;
    default:
        return gdk_unicode_to_keyval(keyCode);
    }
}

GdkModifierType Modifiers(int flags) {
    int modifiers = 0;
    if (flags & wxACCEL_CTRL)
        modifiers |= GDK_CONTROL_MASK;
    if (flags & wxACCEL_ALT)
        modifiers |= GDK_MOD1_MASK;
    if (flags & wxACCEL_SHIFT)
        modifiers |= GDK_SHIFT_MASK;
    return static_cast<GdkModifierType>(modifiers);
}
} // namespace
#endif

// A label with "\t" and the key would have the toolkit install the key as
// the menu's own accelerator. GTK's menu label can show a key without
// binding it; elsewhere the menu's accelerator is the only way to show one.
void ShowKeyInMenu(wxMenuItem* item, int keyCode, int flags) {
#ifdef __WXGTK__
    GtkWidget* widget = item->GetMenuItem();
    GtkWidget* label = widget ? gtk_bin_get_child(GTK_BIN(widget)) : nullptr;
    if (label && GTK_IS_ACCEL_LABEL(label))
        gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), KeyValue(keyCode), Modifiers(flags));
#else
    item->SetItemLabel(item->GetItemLabel() + "\t" + wxAcceleratorEntry(flags, keyCode).ToString());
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
