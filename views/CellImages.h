// The pieces a channel cell is drawn from, each rendered once and then only
// copied: the cell without its texts for every bar height and frame, and the
// channel numbers and percent texts as white text on a transparent ground.
// Laying out text is what made painting a full grid slow; a copy of a small
// bitmap costs a fraction of it.
#pragma once

#include <array>
#include <vector>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>

class CellImages {
public:
    static constexpr int kBarHeights = 64;

    CellImages(const wxBitmap& bar, const wxBitmap& frame, const wxBitmap& selectedFrame,
               const wxColour& dark, const wxFont& font);

    // The cell with level / 4 pixels of its bar lit and the frame that
    // selection asks for.
    const wxBitmap& Cell(int level, bool selected);
    // The text of a channel number (1..512) or of a percent (0..100).
    const wxBitmap& Number(int channel);
    const wxBitmap& Percent(int percent);

private:
    wxBitmap DrawCell(int litHeight, bool selected) const;
    wxBitmap DrawText(const wxString& text) const;

    const wxBitmap& m_bar;
    const wxBitmap& m_frame;
    const wxBitmap& m_selectedFrame;
    wxColour m_dark;
    wxFont m_font;
    std::array<wxBitmap, 2 * kBarHeights> m_cells;
    std::vector<wxBitmap> m_numbers;
    std::vector<wxBitmap> m_percents;
};
