/*
 * Lays out a show as a cue sheet and writes it as a PDF. RunSheet checks the whole command line
 * first, then reads the show, lays out the pages and writes them, stopping at the first step that
 * fails. The show's file name without its folders serves as the title for both the layout and the
 * PDF.
 */
#include "SheetCommand.h"

#include "CueSheetFile.h"
#include "CueSheetLayout.h"
#include "ShowFile.h"
#include "ToolResult.h"

#include <memory>

namespace {

std::string BaseName(const std::string& path) {
    // Both kinds of slash separate folders: "shows/tour.rvz" gives "tour.rvz".
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int RunSheet(const std::vector<std::string>& args) {
    std::string show, out, paper = "a4";
    bool paperGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool isOption = arg == "-o" || arg == "--paper";
        if (isOption) {
            // paper starts out as "a4", so its text cannot tell whether the option was given;
            // paperGiven keeps that, while out starts empty.
            bool twice = arg == "-o" ? !out.empty() : paperGiven;
            if (twice || i + 1 >= args.size())
                return Usage(Substituted(
                    twice ? _("option %s given twice") : _("option %s needs a value"), {arg}));
            (arg == "-o" ? out : paper) = args[++i];
            paperGiven = paperGiven || arg == "--paper";
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Usage(Substituted(_("unknown option %s"), {arg}));
        } else if (!show.empty()) {
            return Usage(_("sheet takes one show file"));
        } else {
            show = arg;
        }
    }
    if (show.empty() || out.empty())
        return Usage(_("sheet takes one show file and -o OUT.pdf"));
    // Past this check anything but "a4" is "letter", which the choice of SheetPaper below relies
    // on.
    if (paper != "a4" && paper != "letter")
        return Usage(_("--paper takes a4 or letter"));

    auto loaded = std::make_unique<Show>();
    ShowLabels labels;
    std::string error;
    if (!ReadShowFile(show, *loaded, labels, error))
        return Failed(error);
    std::string title = BaseName(show);
    CueSheet sheet =
        LayOutCueSheet(*loaded, labels, title, paper == "a4" ? SheetPaper::A4 : SheetPaper::Letter);
    if (!WriteCueSheetPdf(sheet, title, out, error))
        return Failed(error);
    return kSuccess;
}
