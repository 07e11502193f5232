// The pieces a channel cell is drawn from, each rendered once and then only
// copied: the cell without its texts for every bar height and frame, and the
// channel numbers and percent texts as white text on a transparent ground.
// Laying out text is what made painting a full grid slow; a copy of a small
// bitmap costs a fraction of it.
//
// The pieces are drawn at the scale of the window's pixels: at 1 the cell is
// the bar and frame images themselves; at any other scale the same shapes
// are drawn anew at that resolution, so that a HiDPI screen gets sharp
// outlines and text rather than doubled pixels.
#pragma once

#include <array>
#include <vector>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>

class CellImages {
public:
    static constexpr int kBarHeights = 64;
    // The width a text may take inside the frame's ring, which leaves 26
    // pixels: one pixel stays clear on either side.
    static constexpr int kTextRoom = 24;

    CellImages(const wxBitmap& bar, const wxBitmap& frame, const wxBitmap& selectedFrame,
               const wxColour& dark, const wxFont& font);

    // Physical pixels per pixel of the window; a new scale draws every
    // piece again.
    void SetScale(double scale);
    double Scale() const { return m_scale; }

    // The cell with level / 4 pixels of its bar lit and the frame that
    // selection asks for.
    const wxBitmap& Cell(int level, bool selected);
    // The text of a channel number (1..512) or of a percent (0..100).
    const wxBitmap& Number(int channel);
    const wxBitmap& Percent(int percent);

private:
    wxBitmap DrawCell(int litHeight, bool selected) const;
    wxBitmap DrawScaledCell(int litHeight, bool selected) const;
    wxBitmap DrawText(const wxString& text) const;
    wxFont FontThatFits(const wxString& text) const;

    const wxBitmap& m_bar;
    const wxBitmap& m_frame;
    const wxBitmap& m_selectedFrame;
    wxColour m_dark;
    wxFont m_font;
    double m_scale = 1;
    std::array<wxBitmap, 2 * kBarHeights> m_cells;
    std::vector<wxBitmap> m_numbers;
    std::vector<wxBitmap> m_percents;
};
