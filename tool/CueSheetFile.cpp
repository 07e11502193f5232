/*
 * Streams a cue sheet's PDF bytes from a renderer in a run-time module into an AtomicFile, which
 * is committed only once drawing and writing have both succeeded. The renderer comes first, so a
 * failed load returns before the file is created.
 */
#include "CueSheetFile.h"

#include "AtomicFile.h"
#include "CueSheetRenderer.h"
#include "ModuleLoader.h"
#include "ToolLanguage.h"

namespace {

// Loaded once, on the first sheet, and kept to the end.
CueSheetRenderer* Renderer(std::string& error) {
    static std::string loadError;
    // A failed load is kept too: later calls do not try again and report the same loadError.
    static CueSheetRenderer* const renderer = [] {
        auto factory = reinterpret_cast<CueSheetRenderer* (*)()>(LoadModuleEntry(
            "rv860ze-plot.so", RV_PLOT_MODULE_BUILD_DIR, kCueSheetRendererFactory, loadError));
        return factory ? factory() : nullptr;
    }();
    if (!renderer)
        error = Substituted(_("cannot load the drawing module: %s"), {loadError});
    return renderer;
}

} // namespace

bool WriteCueSheetPdf(const CueSheet& sheet, const std::string& title, const std::string& path,
                      std::string& error) {
    CueSheetRenderer* renderer = Renderer(error);
    if (!renderer)
        return false;
    AtomicFile file;
    if (!file.Create(path)) {
        error = file.Error();
        return false;
    }
    std::string drawError;
    bool drawn = renderer->Render(
        sheet, title,
        [&file](const unsigned char* data, std::size_t length) { return file.Write(data, length); },
        drawError);
    // A failed write also makes drawing fail, so the file's own reason is preferred over the
    // drawing error.
    if (!file.Error().empty() || !drawn) {
        error = file.Error().empty() ? drawError : file.Error();
        return false;
    }
    if (!file.Commit()) {
        error = file.Error();
        return false;
    }
    return true;
}
