// What the modifiers held with a key make of it.
#pragma once

class wxKeyEvent;

// Ctrl, Alt or Super make a key a shortcut: Alt and a letter open a menu,
// Ctrl and a letter is a command the accelerator table names. AltGr, which
// types the signs on many layouts, is none of them, also where it comes as
// Ctrl and Alt together.
bool IsShortcut(const wxKeyEvent& key);

// Super (the Windows or Command key) is held. The toolkit's accelerator
// table does not tell it apart, so a plain letter's command would answer it.
bool HasSuper(const wxKeyEvent& key);
