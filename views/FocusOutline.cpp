#include "FocusOutline.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>
#include <wx/settings.h>

namespace {
constexpr int kOutlineWidth = 2;
} // namespace

// A solid line: the toolkit's dotted focus rectangle vanishes on the panes'
// dark backgrounds.
void DrawFocusOutline(wxDC& dc, const wxRect& rect) {
    wxPen pen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), kOutlineWidth);
    pen.SetJoin(wxJOIN_MITER);
    dc.SetPen(pen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // A pen's line is centred on the path: half its width inside the edge.
    int inset = kOutlineWidth / 2;
    dc.DrawRectangle(rect.x + inset, rect.y + inset, rect.width - kOutlineWidth + 1,
                     rect.height - kOutlineWidth + 1);
}
