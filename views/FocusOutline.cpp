#include "FocusOutline.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>
#include <wx/settings.h>

// A solid line one pixel wide: the toolkit's dotted focus rectangle vanishes
// on the panes' dark backgrounds, and a wider line would cover the rings of
// the channel cells, which leave their outermost pixel free.
void DrawFocusOutline(wxDC& dc, const wxRect& rect) {
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}
