/*
 * Replays laid-out pages as cairo text and lines on a PDF surface whose output goes to the
 * caller's sink. Positions come ready in the sheet, so nothing is measured or wrapped here. Errors
 * gather in cairo's status, which Render turns into a message.
 */
#include "CueSheetRenderer.h"

#include <cairo-pdf.h>
#include <memory>

namespace {

// A false from the sink becomes a cairo write error, which Render later finds in the surface's
// status.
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

void PaintPage(cairo_t* cr, const SheetPage& page) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const SheetText& text : page.texts) {
        cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL,
                               CueSheetFonts::Bold(text.style) ? CAIRO_FONT_WEIGHT_BOLD
                                                               : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, CueSheetFonts::Size(text.style));
        cairo_move_to(cr, text.x, text.y);
        cairo_show_text(cr, text.text.c_str());
    }
    // All rules join one path, each opened by its own move_to, so a single stroke draws them
    // without linking one to the next.
    cairo_set_line_width(cr, 0.5);
    for (const SheetRule& rule : page.rules) {
        cairo_move_to(cr, rule.x0, rule.y);
        cairo_line_to(cr, rule.x1, rule.y);
    }
    cairo_stroke(cr);
}

// The PDF surface writes while it draws and finishes on cairo_surface_finish.
class CairoCueSheetRenderer : public CueSheetRenderer {
public:
    bool Render(const CueSheet& sheet, const std::string& title, const PlotSink& sink,
                std::string& error) override {
        // The surface keeps only the sink's address, so the sink must outlive it. The const_cast
        // is undone in WriteToSink, which calls the sink as const.
        std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
            cairo_pdf_surface_create_for_stream(WriteToSink, const_cast<PlotSink*>(&sink),
                                                sheet.width, sheet.height));
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
        {
            std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
            for (const SheetPage& page : sheet.pages) {
                PaintPage(cr.get(), page);
                cairo_show_page(cr.get());
            }
            // A cairo context keeps its first error and ignores drawing after it, so one check
            // covers all pages.
            if (cairo_status_t status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS)
                return Failed(status, error);
        }
        // Finishing writes the end of the PDF, so the status is read only afterwards; a sink that
        // fails on these last bytes is still reported.
        cairo_surface_finish(surface.get());
        cairo_status_t status = cairo_surface_status(surface.get());
        return status == CAIRO_STATUS_SUCCESS || Failed(status, error);
    }

private:
    static bool Failed(cairo_status_t status, std::string& error) {
        error = std::string("cannot draw the cue sheet: ") + cairo_status_to_string(status);
        return false;
    }
};

} // namespace

extern "C" CueSheetRenderer* rv860ze_NewCueSheetRenderer() {
    return new CairoCueSheetRenderer;
}
