// While one of the frame's menus is open, the menu has the keyboard.
//
// GTK gives a key first to the window that has the focus whenever the open
// menu has no item selected yet (a menu just opened by a click, by F10 or by
// Alt and its letter). The frame's accelerators and the typed keypad keys
// would then take the menu's underlined letters, its Escape and its arrows
// as commands of their own. So while a menu is open, every key the frame's
// windows are about to see is handed to that menu instead, before any
// accelerator is looked at: its letters choose its items, Escape closes it,
// the arrows move, and no command of the frame runs until it is closed.
#pragma once

#include <vector>
#include <wx/eventfilter.h>

class wxFrame;
class wxMenu;
class wxMenuEvent;

class dxMenuKeyboard : public wxEventFilter {
public:
    explicit dxMenuKeyboard(wxFrame& frame);
    ~dxMenuKeyboard() override;
    dxMenuKeyboard(const dxMenuKeyboard&) = delete;
    dxMenuKeyboard& operator=(const dxMenuKeyboard&) = delete;

    int FilterEvent(wxEvent& event) override;

private:
    void OnMenuOpen(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);
    // The menu opened last that is still on the screen.
    wxMenu* OpenMenu();
    void HandKeyTo(wxMenu* menu);

    wxFrame& m_frame;
    std::vector<wxMenu*> m_open; // in the order they opened
    bool m_handingOver = false;  // a key is on its way through the menus
};
