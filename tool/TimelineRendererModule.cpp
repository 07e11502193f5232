/*
 * Renders timeline pictures with cairo, behind the one exported factory function. PaintTimeline
 * does the painting for both formats; they differ in the surface and in how bytes reach the sink.
 * SVG goes through WriteToSink as cairo produces it, PNG through WritePng once the image is
 * complete.
 */
#include "PngFile.h"
#include "TimelineCairo.h"
#include "TimelineRenderer.h"

#include <cairo-svg.h>
#include <memory>

namespace {

// closure is the PlotSink passed to Render. A false from it becomes a cairo error that stays on
// the surface, where the status check after finishing finds it.
cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) {
    return (*static_cast<const PlotSink*>(closure))(data, length) ? CAIRO_STATUS_SUCCESS
                                                                  : CAIRO_STATUS_WRITE_ERROR;
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// The result is always false, so a caller can set the error and return in one expression.
bool Failed(cairo_status_t status, std::string& error) {
    error = std::string("cannot draw the picture: ") + cairo_status_to_string(status);
    return false;
}

// The SVG surface writes while it draws and finishes on cairo_surface_finish;
// the PNG is drawn in memory and encoded at the end.
class CairoTimelineRenderer : public TimelineRenderer {
public:
    bool Render(const TimelinePicture& picture, PlotFormat format, const PlotSink& sink,
                std::string& error) override {
        // Fractions are dropped, as cairo surfaces here take whole pixels.
        int width = static_cast<int>(picture.width), height = static_cast<int>(picture.height);
        Surface surface(format == PlotFormat::Svg
                            ? cairo_svg_surface_create_for_stream(
                                  WriteToSink, const_cast<PlotSink*>(&sink), width, height)
                            : cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
        if (format == PlotFormat::Svg)
            cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
        {
            // The context has its own block so that it is released before the surface is encoded
            // or finished. Cairo keeps the first error and ignores later drawing, so one check
            // after all the painting is enough.
            Context cr(cairo_create(surface.get()));
            PaintTimeline(cr.get(), picture);
            if (cairo_status_t status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS)
                return Failed(status, error);
        }
        if (format == PlotFormat::Png)
            return WritePng(surface.get(), sink, error);
        // Finishing writes the rest of the document, so the status is final only afterwards.
        // Leaving this to the surface's deleter would lose a late write error.
        cairo_surface_finish(surface.get());
        cairo_status_t status = cairo_surface_status(surface.get());
        return status == CAIRO_STATUS_SUCCESS || Failed(status, error);
    }
};

} // namespace

// The caller owns the new renderer.
extern "C" TimelineRenderer* rv860ze_NewTimelineRenderer() {
    return new CairoTimelineRenderer;
}
