/*
 * Draws the pages of a finished cue sheet layout through the toolkit's print framework. The
 * framework asks for the page range, then for one page at a time; each is scaled to the paper
 * first and then drawn in points, so the drawing code needs no device resolution.
 */
#include "CueSheetPrintout.h"

#include <cmath>
#include <wx/dc.h>
#include <wx/font.h>

namespace {

// A style's size is in points, and so are the logical units the page is
// drawn in: the font's pixel height is its size, whatever the device.
wxFont SheetFont(SheetStyle style) {
    int size = static_cast<int>(std::lround(CueSheetFonts::Size(style)));
    return wxFont(
        wxFontInfo(wxSize(0, size)).Family(wxFONTFAMILY_TELETYPE).Bold(CueSheetFonts::Bold(style)));
}

} // namespace

void DrawCueSheetPage(wxDC& dc, const SheetPage& page) {
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (const SheetText& text : page.texts) {
        dc.SetFont(SheetFont(text.style));
        wxString shown = wxString::FromUTF8(text.text);
        // The layout gives baselines; the toolkit places a text by its top.
        wxCoord width = 0, height = 0, descent = 0;
        // With a baseline at 100, a height of 12 and a descent of 3, the top goes to 100 - 9 = 91.
        dc.GetTextExtent(shown, &width, &height, &descent);
        dc.DrawText(shown, static_cast<wxCoord>(std::lround(text.x)),
                    static_cast<wxCoord>(std::lround(text.y)) - (height - descent));
    }
    dc.SetPen(wxPen(*wxBLACK, 1));
    for (const SheetRule& rule : page.rules) {
        wxCoord y = static_cast<wxCoord>(std::lround(rule.y));
        dc.DrawLine(static_cast<wxCoord>(std::lround(rule.x0)), y,
                    static_cast<wxCoord>(std::lround(rule.x1)), y);
    }
}

dxCueSheetPrintout::dxCueSheetPrintout(CueSheet sheet, const wxString& title)
    : wxPrintout(title), m_sheet(std::move(sheet)) {}

bool dxCueSheetPrintout::HasPage(int page) {
    return page >= 1 && page <= static_cast<int>(m_sheet.pages.size());
}

void dxCueSheetPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    // An empty sheet reports 0 for all four values.
    int last = static_cast<int>(m_sheet.pages.size());
    *minPage = last > 0 ? 1 : 0;
    *maxPage = last;
    *pageFrom = *minPage;
    *pageTo = last;
}

bool dxCueSheetPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page))
        return false;
    // Must come before drawing, as it sets the DC's scale and origin. Rounding up keeps a
    // fractional last point on the paper: a width of 595.3 counts as 596.
    FitThisSizeToPaper(wxSize(static_cast<int>(std::ceil(m_sheet.width)),
                              static_cast<int>(std::ceil(m_sheet.height))));
    // Pages count from 1, the vector from 0; HasPage has checked the range.
    DrawCueSheetPage(*dc, m_sheet.pages[page - 1]);
    return true;
}
