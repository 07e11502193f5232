// Menu labels that show the key of a one-key command.
#pragma once

class wxMenuItem;

// Shows keyCode (a character or an arrow key) with the wxACCEL_ modifier
// flags on the right of item's label, as menus show their shortcuts, without
// making it a shortcut of the menu: the frame's accelerator table already
// binds it, and a second binding would be a second place where the keys are
// decided.
void ShowKeyInMenu(wxMenuItem* item, int keyCode, int flags = 0);

// The key item shows as a character, 0 for none.
int KeyShownInMenu(const wxMenuItem* item);
