#include "KeyModifiers.h"

#include <wx/event.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

bool IsShortcut(const wxKeyEvent& key) {
    bool control = key.RawControlDown() || key.ControlDown();
    bool alt = key.AltDown();
    bool altGr = control && alt;
    return (control || alt || HasSuper(key)) && !altGr;
}

// GTK reports Super as a modifier of its own, which the toolkit's key event
// does not carry; the event being delivered has it.
bool HasSuper(const wxKeyEvent& key) {
#ifdef __WXGTK__
    GdkModifierType state{};
    if (gtk_get_current_event_state(&state) && (state & (GDK_SUPER_MASK | GDK_META_MASK)))
        return true;
#endif
    return key.MetaDown();
}
