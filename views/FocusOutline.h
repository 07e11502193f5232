// The outline a pane draws around itself while it has the keyboard focus,
// so that a user sees where a typed key goes.
#pragma once

class wxDC;
class wxRect;

// Draws the outline just inside rect, in the theme's selection colour.
void DrawFocusOutline(wxDC& dc, const wxRect& rect);
