#include "CellImages.h"

#include "ShowTypes.h"

#include <algorithm>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {
const wxColour kTextColour(255, 255, 255);
} // namespace

CellImages::CellImages(const wxBitmap& bar, const wxBitmap& frame, const wxBitmap& selectedFrame,
                       const wxColour& dark, const wxFont& font)
    : m_bar(bar), m_frame(frame), m_selectedFrame(selectedFrame), m_dark(dark), m_font(font),
      m_numbers(kChannelCount + 1), m_percents(101) {}

const wxBitmap& CellImages::Cell(int level, bool selected) {
    int litHeight = level / 4;
    wxBitmap& cell = m_cells[litHeight + (selected ? kBarHeights : 0)];
    if (!cell.IsOk())
        cell = DrawCell(litHeight, selected);
    return cell;
}

const wxBitmap& CellImages::Number(int channel) {
    wxBitmap& text = m_numbers.at(channel);
    if (!text.IsOk())
        text = DrawText(wxString::Format("%d", channel));
    return text;
}

const wxBitmap& CellImages::Percent(int percent) {
    wxBitmap& text = m_percents.at(percent);
    if (!text.IsOk())
        text = DrawText(wxString::Format("%d", percent));
    return text;
}

// The dark rectangle hides the bar from the top down, leaving the lit height
// of it at the bottom.
wxBitmap CellImages::DrawCell(int litHeight, bool selected) const {
    wxBitmap cell(m_bar.GetWidth(), m_bar.GetHeight(), 24);
    wxMemoryDC dc(cell);
    dc.SetBrush(wxBrush(m_dark));
    dc.SetPen(wxPen(m_dark));
    dc.DrawRectangle(0, 0, cell.GetWidth(), cell.GetHeight());
    dc.DrawBitmap(m_bar, 0, 0, true);
    dc.DrawRectangle(0, 0, cell.GetWidth(), cell.GetHeight() - litHeight);
    dc.DrawBitmap(selected ? m_selectedFrame : m_frame, 0, 0, true);
    dc.SelectObject(wxNullBitmap);
    return cell;
}

// Drawn white on black, the text's own brightness is how much of it covers
// each pixel: that becomes the alpha of a white image, which blends onto any
// cell as the text itself would.
wxBitmap CellImages::DrawText(const wxString& text) const {
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC dc(scratch);
    dc.SetFont(m_font);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(text, &width, &height);
    wxBitmap rendered(std::max(width, 1), std::max(height, 1), 24);
    dc.SelectObject(rendered);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetTextForeground(kTextColour);
    dc.DrawText(text, 0, 0);
    dc.SelectObject(wxNullBitmap);

    wxImage image = rendered.ConvertToImage();
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i) {
        alpha[i] = std::max({rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]});
        rgb[3 * i] = rgb[3 * i + 1] = rgb[3 * i + 2] = 255;
    }
    return wxBitmap(image);
}
