// The level curves of a whole timeline picture, drawn by cairo alone into
// images of their own while the GUI thread draws the rest of the picture:
// they cost about as much as all the rest, and cairo draws into separate
// images from separate threads. The images are a few columns each; a worker
// thread takes them one by one, and the GUI thread, once the rest is drawn,
// takes those nobody has begun and draws again those the worker has not
// finished: on a busy machine the worker may start late or stop for a
// while, and the GUI thread never waits for it. Laid over the rest, the
// images give what stroking the curves there gives, to the rounding of a
// level.
#pragma once

#include "TimelinePicture.h"

#include <atomic>
#include <cairo.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TimelineCurveLayer {
public:
    // Starts drawing the curves within area, the plot's clipping in whole
    // pixels, whose columns they are cut into strips of (see CurveStrip).
    TimelineCurveLayer(std::vector<CurveShape> curves, const TimelineRect& plot,
                       const TimelineRect& area);
    // Waits for the worker, which may still draw an image given up on.
    ~TimelineCurveLayer();
    TimelineCurveLayer(const TimelineCurveLayer&) = delete;
    TimelineCurveLayer& operator=(const TimelineCurveLayer&) = delete;

    // Draws what the worker has not finished and lays the curves over what
    // cr drew.
    void PaintOver(cairo_t* cr);

private:
    struct SurfaceRelease {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

    // The columns [left, right) of the area and their image once drawn;
    // given up on, the worker's image is thrown away.
    struct Piece {
        double left, right;
        Surface image;
        bool done = false, givenUp = false;
    };

    // Draws the pieces nobody has begun, one by one, until none are left.
    void DrawPieces();
    Surface DrawPiece(const Piece& piece) const;

    std::vector<CurveShape> m_curves;
    TimelineRect m_plot, m_area;
    std::vector<Piece> m_pieces;
    std::atomic<std::size_t> m_nextPiece{0};
    // Guards the pieces' images and states.
    std::mutex m_mutex;
    std::thread m_worker;
};
