#include "MenuKeyboard.h"

#include <algorithm>
#include <wx/accel.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/menu.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

#ifdef __WXGTK__
// A menu can go without a close event (its window destroyed while it was
// up); one that is no longer mapped must not keep the keyboard.
bool IsOnScreen(wxMenu* menu) {
    return menu->m_menu && gtk_widget_get_mapped(menu->m_menu);
}

// The item of menu whose underlined letter is keyval, as GTK's own menus
// choose it once one of their items is selected.
bool ChooseByLetter(GtkWidget* menu, guint keyval) {
    guint letter = gdk_keyval_to_lower(keyval);
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    bool chosen = false;
    for (GList* entry = items; entry && !chosen; entry = entry->next) {
        GtkWidget* item = GTK_WIDGET(entry->data);
        if (!GTK_IS_MENU_ITEM(item) || !gtk_widget_get_visible(item) ||
            !gtk_widget_is_sensitive(item))
            continue;
        GtkWidget* label = gtk_bin_get_child(GTK_BIN(item));
        if (label && GTK_IS_LABEL(label) &&
            gtk_label_get_mnemonic_keyval(GTK_LABEL(label)) == letter) {
            gtk_widget_mnemonic_activate(item, FALSE);
            chosen = true;
        }
    }
    g_list_free(items);
    return chosen;
}

bool IsLetter(guint keyval) {
    gunichar typed = gdk_keyval_to_unicode(keyval);
    return typed != 0 && g_unichar_isgraph(typed);
}
#else
// Native menus elsewhere keep the keyboard while they are open: a key that
// still reaches the frame only has to be kept from its commands.
bool IsOnScreen(wxMenu*) {
    return true;
}
#endif

bool IsKeyForWindows(wxEventType type) {
    return type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN || type == wxEVT_CHAR;
}

} // namespace

dxMenuKeyboard::dxMenuKeyboard(wxFrame& frame) : m_frame(frame) {
    m_frame.Bind(wxEVT_MENU_OPEN, &dxMenuKeyboard::OnMenuOpen, this);
    m_frame.Bind(wxEVT_MENU_CLOSE, &dxMenuKeyboard::OnMenuClose, this);
    wxEvtHandler::AddFilter(this);
}

dxMenuKeyboard::~dxMenuKeyboard() {
    wxEvtHandler::RemoveFilter(this);
    m_frame.Unbind(wxEVT_MENU_OPEN, &dxMenuKeyboard::OnMenuOpen, this);
    m_frame.Unbind(wxEVT_MENU_CLOSE, &dxMenuKeyboard::OnMenuClose, this);
}

void dxMenuKeyboard::OnMenuOpen(wxMenuEvent& event) {
    wxMenu* menu = event.GetMenu();
    if (menu && std::find(m_open.begin(), m_open.end(), menu) == m_open.end())
        m_open.push_back(menu);
    event.Skip();
}

void dxMenuKeyboard::OnMenuClose(wxMenuEvent& event) {
    m_open.erase(std::remove(m_open.begin(), m_open.end(), event.GetMenu()), m_open.end());
    event.Skip();
}

wxMenu* dxMenuKeyboard::OpenMenu() {
    m_open.erase(std::remove_if(m_open.begin(), m_open.end(),
                                [](wxMenu* menu) { return !IsOnScreen(menu); }),
                 m_open.end());
    return m_open.empty() ? nullptr : m_open.back();
}

// The hook event comes before the accelerators are looked at; the key is
// handed over there, and its later events are held back from the frame.
int dxMenuKeyboard::FilterEvent(wxEvent& event) {
    if (!IsKeyForWindows(event.GetEventType()) || m_open.empty() || m_handingOver)
        return Event_Skip;
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window || wxGetTopLevelParent(window) != &m_frame)
        return Event_Skip;
    wxMenu* menu = OpenMenu();
    if (!menu)
        return Event_Skip;
    if (event.GetEventType() == wxEVT_CHAR_HOOK)
        HandKeyTo(menu);
    return Event_Processed;
}

#ifdef __WXGTK__
// Letters choose the menu's items here. Any other key goes to the menu as
// GTK delivered it; with no item selected, the menu passes it on to the menu
// bar (which moves or closes the menus), and the bar is one of the frame's
// windows too: while the key is with the menus, the frame takes none of its
// events and its accelerators are off.
void dxMenuKeyboard::HandKeyTo(wxMenu* menu) {
    GdkEvent* current = gtk_get_current_event();
    if (!current)
        return;
    if (current->type == GDK_KEY_PRESS) {
        guint keyval = current->key.keyval;
        if (!IsLetter(keyval) || !ChooseByLetter(menu->m_menu, keyval)) {
            wxAcceleratorTable keys = *m_frame.GetAcceleratorTable();
            m_frame.SetAcceleratorTable(wxNullAcceleratorTable);
            m_handingOver = true;
            gtk_widget_event(menu->m_menu, current);
            m_handingOver = false;
            m_frame.SetAcceleratorTable(keys);
        }
    }
    gdk_event_free(current);
}
#else
void dxMenuKeyboard::HandKeyTo(wxMenu*) {}
#endif
