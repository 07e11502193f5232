// The size the toolkit lays a new top-level window out at before the window
// manager has placed it.
#pragma once

class wxTopLevelWindow;

// Under a window manager that reports its frames' extents, GTK's port of the
// toolkit holds the first showing of a window back until the extents are
// known, and realizes the window meanwhile at a size of 2 by 1 pixels; shown
// then, every pane and the menu bar are first laid out into that, which GTK
// reports as criticals. Given its own size before it is realized, the window
// is laid out at that size instead, and at the manager's size once it comes.
// Call after the window's size is set and before it is first shown; a no-op
// elsewhere.
void GiveFirstAllocation(wxTopLevelWindow& window);
