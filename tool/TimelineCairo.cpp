/*
 * Paints a finished TimelinePicture on a cairo context. Positions and colours come from the
 * picture and the shared layout constants; only text is measured here, because its width depends
 * on the font. PaintTimeline sets the font that Text relies on, then paints from back to front:
 * background, plot area, axes, bands, marks, curves and header. Bands, marks and curves are
 * clipped to the plot, the rest is not. The caller's drawing state is saved first and restored at
 * the end.
 */
#include "TimelineCairo.h"

namespace {

void SetColour(cairo_t* cr, TimelineRgb colour) {
    // Cairo takes colour parts from 0 to 1, so 255 becomes 1.0.
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

void FillRect(cairo_t* cr, const TimelineRect& rect, TimelineRgb colour) {
    SetColour(cr, colour);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr);
}

// A thin line on whole pixels lands on pixel centres, so it stays sharp.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, TimelineRgb colour,
          double width) {
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

enum class Align { Left, Centre, Right };

// top is the top of the text's line, as the shapes give it.
void Text(cairo_t* cr, const std::string& text, double x, double top, Align align,
          TimelineRgb colour) {
    if (text.empty())
        return;
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // Alignment uses the advance width: a text 30 wide, right-aligned at x = 100, starts at 70.
    double left = align == Align::Left     ? x
                  : align == Align::Centre ? x - extents.x_advance / 2
                                           : x - extents.x_advance;
    SetColour(cr, colour);
    // Cairo places text by its baseline, so the font's ascent is added to get there from the top
    // of the line.
    cairo_move_to(cr, left, top + font.ascent);
    cairo_show_text(cr, text.c_str());
}

void PaintBands(cairo_t* cr, const TimelinePicture& picture) {
    for (const BandShape& band : picture.bands) {
        // An empty outline has no first point to start the path from.
        if (band.outline.empty())
            continue;
        cairo_move_to(cr, band.outline[0].x, band.outline[0].y);
        for (const TimelinePoint& point : band.outline)
            cairo_line_to(cr, point.x, point.y);
        cairo_close_path(cr);
        SetColour(cr, band.fill);
        // Keeps the path after filling, so the edge below is stroked along the same outline. A
        // plain cairo_fill would clear it and leave nothing to stroke.
        cairo_fill_preserve(cr);
        SetColour(cr, TimelineColours::kBandEdge);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // Labels get a second pass, after all bands are filled, so that a later band cannot cover the
    // label of an earlier one.
    for (const BandShape& band : picture.bands)
        Text(cr, band.label, band.labelX, picture.plot.y + 2, Align::Left, TimelineColours::kText);
}

// Adds the points from first up to, but not including, last to the path. first must be a valid
// index; the caller sets the colour and does the stroking.
void AddLine(cairo_t* cr, const std::vector<TimelinePoint>& points, std::size_t first,
             std::size_t last) {
    cairo_move_to(cr, points[first].x, points[first].y);
    for (std::size_t i = first + 1; i < last; ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
}

// An image is drawn strip by strip, each within its own columns (see
// CurveStrip); a vector file keeps each curve one line.
void PaintCurves(cairo_t* cr, const TimelinePicture& picture) {
    bool raster = cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, TimelineLayout::kCurveWidth);
    for (const CurveShape& curve : picture.curves) {
        if (curve.points.empty())
            continue;
        SetColour(cr, curve.colour);
        if (!raster) {
            AddLine(cr, curve.points, 0, curve.points.size());
            cairo_stroke(cr);
            continue;
        }
        // A clip can only shrink the one before it, so each strip has its own save and restore.
        // Without them the second strip would be cut to what it shares with the first, and little
        // or nothing of it would show. The colour and line width set earlier carry over into each
        // save.
        for (const CurveStrip& strip : curve.strips) {
            cairo_save(cr);
            cairo_rectangle(cr, strip.left, picture.plot.y, strip.right - strip.left,
                            picture.plot.height);
            cairo_clip(cr);
            AddLine(cr, curve.points, strip.first, strip.last);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
}

void PaintAxes(cairo_t* cr, const TimelinePicture& picture) {
    const TimelineRect& plot = picture.plot;
    for (const TickShape& tick : picture.levelTicks) {
        double y = static_cast<int>(tick.position) + 0.5;
        Line(cr, plot.x, y, plot.Right(), y, TimelineColours::kGrid, 1);
        // The label keeps the unrounded position; half the font size upwards puts its middle near
        // the grid line.
        Text(cr, tick.label, plot.x - 4, tick.position - TimelineLayout::kFontSize / 2,
             Align::Right, TimelineColours::kText);
    }
    for (const TickShape& tick : picture.timeTicks) {
        double x = static_cast<int>(tick.position) + 0.5;
        // Time ticks hang 4 pixels below the plot and level labels stand left of it, so the axes
        // must be painted before the clip is set.
        Line(cr, x, plot.Bottom(), x, plot.Bottom() + 4, TimelineColours::kText, 1);
        Text(cr, tick.label, tick.position, picture.axisY, Align::Centre, TimelineColours::kText);
    }
}

// A mark's label stands left of its line, which usually ends the picture.
void PaintMarks(cairo_t* cr, const TimelinePicture& picture) {
    const TimelineRect& plot = picture.plot;
    for (const MarkShape& mark : picture.marks) {
        Line(cr, mark.x, plot.y, mark.x, plot.Bottom(), mark.colour, 2);
        // 14 pixels lower than the band labels, which start at plot.y + 2, so the two kinds of
        // label get separate rows.
        Text(cr, mark.label, mark.x - 4, plot.y + 16, Align::Right, mark.colour);
    }
}

void PaintHeader(cairo_t* cr, const TimelinePicture& picture) {
    using TimelineLayout::kSwatch;
    for (const LegendEntry& entry : picture.legend) {
        FillRect(cr, {entry.x, picture.headerY + 2, kSwatch, kSwatch}, entry.colour);
        Text(cr, entry.label, entry.x + kSwatch + 4, picture.headerY, Align::Left,
             TimelineColours::kText);
    }
    // The total ends at the plot's right edge, on the same row as the legend.
    Text(cr, picture.totalText, picture.plot.Right(), picture.headerY, Align::Right,
         TimelineColours::kText);
}

} // namespace

void PaintTimeline(cairo_t* cr, const TimelinePicture& picture) {
    cairo_save(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, TimelineLayout::kFontSize);
    FillRect(cr, {0, 0, picture.width, picture.height}, TimelineColours::kBackground);
    FillRect(cr, picture.plot, TimelineColours::kPlot);
    PaintAxes(cr, picture);

    cairo_save(cr);
    // A mark at the end of the run sits on the right edge: keep all of its line.
    cairo_rectangle(cr, picture.plot.x, picture.plot.y, picture.plot.width + 2,
                    picture.plot.height);
    cairo_clip(cr);
    PaintBands(cr, picture);
    PaintMarks(cr, picture);
    // Curves come last inside the clip, so neither band fills nor mark lines hide them.
    PaintCurves(cr, picture);
    // Lifts the clip before the header, which would otherwise be cut to the plot area.
    cairo_restore(cr);

    PaintHeader(cr, picture);
    cairo_restore(cr);
}
