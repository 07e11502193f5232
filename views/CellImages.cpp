#include "CellImages.h"

#include "ShowTypes.h"

#include <algorithm>
#include <memory>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

namespace {
const wxColour kTextColour(255, 255, 255);
// The ring's colours where the frame images have no transparency.
const wxColour kRingColour(0xA1, 0xA1, 0xA1);
const wxColour kSelectedRingColour(0xFF, 0xFF, 0x00);
// The frame images' shapes: a ring 2 pixels wide whose outer edge runs
// 1 pixel inside the cell, rounded at the corners, around a bar 26 pixels
// wide.
constexpr double kRingInset = 1;
constexpr double kRingWidth = 2;
constexpr double kRingRadius = 7;
constexpr int kBarLeft = 3;
constexpr int kBarWidth = 26;
constexpr int kSmallestTextPoints = 6;

// The bar image is shaded across, the same in every row: its colours from
// left to right become the stops of a gradient of any resolution. The
// gradient reaches a pixel under the ring on either side, so that the
// toolkit's edges of a gradient never show.
constexpr double kShadingLeft = kBarLeft - 1;
constexpr double kShadingWidth = kBarWidth + 2;

wxGraphicsGradientStops BarShading(const wxBitmap& bar) {
    wxImage image = bar.ConvertToImage();
    int row = image.GetHeight() - 1;
    auto colourAt = [&](int x) {
        return wxColour(image.GetRed(x, row), image.GetGreen(x, row), image.GetBlue(x, row));
    };
    wxGraphicsGradientStops stops(colourAt(kBarLeft), colourAt(kBarLeft + kBarWidth - 1));
    for (int x = kBarLeft; x < kBarLeft + kBarWidth; ++x)
        stops.Add(colourAt(x), static_cast<float>((x + 0.5 - kShadingLeft) / kShadingWidth));
    return stops;
}

wxGraphicsPath RoundedRect(wxGraphicsContext& gc, double inset, double width, double height,
                           double radius) {
    wxGraphicsPath path = gc.CreatePath();
    path.AddRoundedRectangle(inset, inset, width - 2 * inset, height - 2 * inset, radius);
    return path;
}
} // namespace

CellImages::CellImages(const wxBitmap& bar, const wxBitmap& frame, const wxBitmap& selectedFrame,
                       const wxColour& dark, const wxFont& font)
    : m_bar(bar), m_frame(frame), m_selectedFrame(selectedFrame), m_dark(dark), m_font(font),
      m_numbers(kChannelCount + 1), m_percents(101) {}

void CellImages::SetScale(double scale) {
    if (!(scale > 0) || scale == m_scale)
        return;
    m_scale = scale;
    m_cells.fill(wxBitmap());
    std::fill(m_numbers.begin(), m_numbers.end(), wxBitmap());
    std::fill(m_percents.begin(), m_percents.end(), wxBitmap());
}

const wxBitmap& CellImages::Cell(int level, bool selected) {
    int litHeight = level / 4;
    wxBitmap& cell = m_cells[litHeight + (selected ? kBarHeights : 0)];
    if (!cell.IsOk())
        cell = m_scale == 1 ? DrawCell(litHeight, selected) : DrawScaledCell(litHeight, selected);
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

// The images' shapes in the cell's own units, drawn at the scale: the lit
// part of the bar, the dark corners outside the ring, and the ring.
wxBitmap CellImages::DrawScaledCell(int litHeight, bool selected) const {
    const int width = m_bar.GetWidth(), height = m_bar.GetHeight();
    wxBitmap cell;
    cell.CreateWithDIPSize(width, height, m_scale, 24);
    wxMemoryDC dc(cell);
    dc.SetBackground(wxBrush(m_dark));
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(gc->CreateLinearGradientBrush(kShadingLeft, 0, kShadingLeft + kShadingWidth, 0,
                                               BarShading(m_bar)));
    gc->DrawRectangle(kShadingLeft, height - litHeight, kShadingWidth, litHeight);

    wxGraphicsPath outside = gc->CreatePath();
    outside.AddRectangle(0, 0, width, height);
    outside.AddPath(RoundedRect(*gc, kRingInset, width, height, kRingRadius));
    gc->SetBrush(wxBrush(m_dark));
    gc->FillPath(outside, wxODDEVEN_RULE);

    const double middle = kRingInset + kRingWidth / 2;
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    gc->SetPen(gc->CreatePen(
        wxGraphicsPenInfo(selected ? kSelectedRingColour : kRingColour).Width(kRingWidth)));
    gc->StrokePath(RoundedRect(*gc, middle, width, height, kRingRadius - kRingWidth / 2));
    gc.reset();
    dc.SelectObject(wxNullBitmap);
    return cell;
}

// A text wider than the room inside the ring ("100", channel numbers from
// 100) is set a point smaller until it fits, rather than touching the ring.
wxFont CellImages::FontThatFits(const wxString& text) const {
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC dc(scratch);
    wxFont font = m_font;
    for (;;) {
        dc.SetFont(font);
        if (dc.GetTextExtent(text).GetWidth() <= kTextRoom ||
            font.GetPointSize() <= kSmallestTextPoints)
            return font;
        font.SetPointSize(font.GetPointSize() - 1);
    }
}

// Drawn white on black, the text's own brightness is how much of it covers
// each pixel: that becomes the alpha of a white image, which blends onto any
// cell as the text itself would.
wxBitmap CellImages::DrawText(const wxString& text) const {
    wxFont font = FontThatFits(text);
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC dc(scratch);
    dc.SetFont(font);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(text, &width, &height);
    wxBitmap rendered;
    rendered.CreateWithDIPSize(std::max(width, 1), std::max(height, 1), m_scale, 24);
    dc.SelectObject(rendered);
    dc.SetFont(font);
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
    return wxBitmap(image, -1, m_scale);
}
