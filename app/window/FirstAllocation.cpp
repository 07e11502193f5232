#include "FirstAllocation.h"

#include <wx/toplevel.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>

void GiveFirstAllocation(wxTopLevelWindow& window) {
    GtkWidget* widget = window.GetHandle();
    if (!widget || gtk_widget_get_realized(widget))
        return;
    // The toolkit's own stand-in is only used while the allocation is GTK's
    // initial one, 1 pixel wide.
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    if (allocation.width != 1)
        return;
    wxSize size = window.GetSize();
    allocation = {0, 0, size.x, size.y};
    gtk_widget_set_allocation(widget, &allocation);
}
#else
void GiveFirstAllocation(wxTopLevelWindow&) {}
#endif
