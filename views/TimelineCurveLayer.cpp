/*
 * Renders the curves into image pieces on a worker thread started by the constructor, so that most
 * of the drawing may be done before PaintOver needs it. PaintOver draws the pieces nobody has
 * taken yet, redraws one the worker is still busy with, and copies all of them to the target. It
 * releases each image as it goes, so a layer can be painted once.
 */
#include "TimelineCurveLayer.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace {

void MoveTo(cairo_t* cr, const TimelinePoint& point) {
    cairo_move_to(cr, std::lround(point.x), std::lround(point.y));
}

void LineTo(cairo_t* cr, const TimelinePoint& point) {
    cairo_line_to(cr, std::lround(point.x), std::lround(point.y));
}

} // namespace

// The pieces tile the area as the strips do, so that each strip lies in one.
TimelineCurveLayer::TimelineCurveLayer(std::vector<CurveShape> curves, const TimelineRect& plot,
                                       const TimelineRect& area)
    : m_curves(std::move(curves)), m_plot(plot), m_area(area) {
    // The list is complete before the worker starts and keeps its size afterwards. The last piece
    // is cut at the area's edge: with strips 100 wide, an area from 0 to 250 gives 0-100, 100-200
    // and 200-250.
    for (double left = area.x; left < area.Right(); left += TimelineLayout::kCurveStrip)
        m_pieces.push_back({left, std::min(left + TimelineLayout::kCurveStrip, area.Right()), {}});
    try {
        m_worker = std::thread([this] { DrawPieces(); });
    } catch (const std::system_error&) {
        // Without a worker the GUI thread draws every piece.
    }
}

TimelineCurveLayer::~TimelineCurveLayer() {
    // With the counter at the end the worker takes no further piece, so the join waits for the one
    // in hand at most.
    m_nextPiece = m_pieces.size();
    if (m_worker.joinable())
        m_worker.join();
}

void TimelineCurveLayer::DrawPieces() {
    for (std::size_t i = m_nextPiece++; i < m_pieces.size(); i = m_nextPiece++) {
        // Drawn before the lock is taken, so neither thread waits while the other draws.
        Surface image = DrawPiece(m_pieces[i]);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_pieces[i].givenUp) {
            m_pieces[i].image = std::move(image);
            m_pieces[i].done = true;
        }
    }
}

// The pane's pen: whole-pixel points, round caps and joins, each strip
// stroked within its own columns.
TimelineCurveLayer::Surface TimelineCurveLayer::DrawPiece(const Piece& piece) const {
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                             static_cast<int>(piece.right - piece.left),
                                             static_cast<int>(m_area.height)));
    cairo_t* cr = cairo_create(image.get());
    cairo_translate(cr, -piece.left, -m_area.y);
    cairo_set_line_width(cr, TimelineLayout::kCurveWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const CurveShape& curve : m_curves) {
        cairo_set_source_rgb(cr, curve.colour.r / 255.0, curve.colour.g / 255.0,
                             curve.colour.b / 255.0);
        for (const CurveStrip& strip : curve.strips) {
            // A strip starting exactly on a border belongs to the right-hand piece only.
            if (strip.left < piece.left || strip.left >= piece.right)
                continue;
            cairo_save(cr);
            // Both edges are rounded, so neighbouring clips meet: 10.4 to 20.6 covers columns 10
            // to 20, and the next strip starts at 21.
            double left = std::lround(strip.left);
            cairo_rectangle(cr, left, m_plot.y, std::lround(strip.right) - left, m_plot.height);
            cairo_clip(cr);
            MoveTo(cr, curve.points[strip.first]);
            for (std::size_t i = strip.first + 1; i < strip.last; ++i)
                LineTo(cr, curve.points[i]);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(image.get());
    return image;
}

void TimelineCurveLayer::PaintOver(cairo_t* cr) {
    DrawPieces();
    std::vector<std::size_t> unfinished;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (std::size_t i = 0; i < m_pieces.size(); ++i)
            if (!m_pieces[i].done) {
                // Set under the lock, this makes the worker drop its late image, so the redraw
                // below can store its own without locking.
                m_pieces[i].givenUp = true;
                unfinished.push_back(i);
            }
    }
    for (std::size_t i : unfinished)
        m_pieces[i].image = DrawPiece(m_pieces[i]);
    for (Piece& piece : m_pieces) {
        cairo_save(cr);
        cairo_set_source_surface(cr, piece.image.get(), piece.left, m_area.y);
        cairo_rectangle(cr, piece.left, m_area.y, piece.right - piece.left, m_area.height);
        cairo_fill(cr);
        cairo_restore(cr);
        piece.image.reset();
    }
}
