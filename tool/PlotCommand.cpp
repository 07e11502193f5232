/*
 * Turns the arguments of a plot command into a PlotRequest, loads the show and has the picture
 * written. SplitPlotArguments sorts the words into one show name and a map of options; RunPlot
 * then checks each value, and only after that reads the show. A wrong command line thus ends with
 * the usage status before the show file is opened, while a failed read or write ends with the
 * failure status.
 */
#include "PlotCommand.h"

#include "Show.h"
#include "ShowFile.h"
#include "TimelinePlot.h"
#include "ToolResult.h"

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kMaxCurves = 8;
constexpr int kMaxSide = 8192;

// The digit limit keeps std::stoi within int, so callers can convert without catching an
// exception; signs, spaces and the empty text are refused.
bool IsNumber(const std::string& text, std::size_t maxDigits) {
    return !text.empty() && text.size() <= maxDigits &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "1200x500" gives 1200 and 500, while "100x200x3" leaves "200x3" for
    // the height and fails. A size out of range is still stored in width and height, so they count
    // only when true comes back.
    std::size_t x = text.find('x');
    if (x == std::string::npos || !IsNumber(text.substr(0, x), 5) ||
        !IsNumber(text.substr(x + 1), 5))
        return false;
    width = std::stoi(text.substr(0, x));
    height = std::stoi(text.substr(x + 1));
    return width >= 100 && height >= 100 && width <= kMaxSide && height <= kMaxSide;
}

struct PlotArguments {
    std::string show;
    std::map<std::string, std::string> options;
};

bool SplitPlotArguments(const std::vector<std::string>& args, PlotArguments& out,
                        std::string& error) {
    static const char* const kKnown[] = {"-o", "--cuelist", "--channels", "--size"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is too short to be an option and is taken as the show's name.
        if (arg.size() < 2 || arg[0] != '-') {
            if (!out.show.empty()) {
                error = _("plot takes one show file");
                return false;
            }
            out.show = arg;
            continue;
        }
        bool known = false;
        for (const char* name : kKnown)
            known = known || arg == name;
        if (!known) {
            error = Substituted(_("unknown option %s"), {arg});
            return false;
        }
        // A repeated option is reported as such even when its value is missing too.
        if (i + 1 >= args.size() || out.options.count(arg)) {
            error = Substituted(out.options.count(arg) ? _("option %s given twice")
                                                       : _("option %s needs a value"),
                                {arg});
            return false;
        }
        out.options[arg] = args[++i];
    }
    return true;
}

} // namespace

int RunPlot(const std::vector<std::string>& args) {
    PlotArguments parsed;
    std::string error;
    if (!SplitPlotArguments(args, parsed, error))
        return Usage(error);
    if (parsed.show.empty() || !parsed.options.count("-o") || !parsed.options.count("--cuelist"))
        return Usage(_("plot takes one show file, --cuelist N and -o OUT.svg or OUT.png"));
    const std::string& out = parsed.options["-o"];
    std::string cueListText = parsed.options["--cuelist"];
    if (!IsNumber(cueListText, 2) || std::stoi(cueListText) < 1 ||
        std::stoi(cueListText) > kCueListCount)
        return Usage(_("--cuelist takes a number from 1 to 30"));
    // Users count cuelists from 1, the array from 0: "--cuelist 1" reads m_cueLists[0].
    int cueList = std::stoi(cueListText) - 1;

    PlotRequest request;
    if (!PlotFormatFor(out, request.format))
        return Usage(_("-o takes a file name ending in .svg or .png"));
    if (parsed.options.count("--channels")) {
        if (!ParseChannelList(parsed.options["--channels"], request.channels, error))
            return Usage("--channels: " + error);
        // Counted after ParseChannelList has dropped repeats, so "1-8,3" is 8 curves and passes.
        if (static_cast<int>(request.channels.size()) > kMaxCurves)
            return Usage(_("--channels takes at most 8 channels"));
    }
    if (parsed.options.count("--size") &&
        !ParseSize(parsed.options["--size"], request.width, request.height))
        return Usage(_("--size takes WIDTHxHEIGHT, 100 to 8192 pixels each"));

    auto show = std::make_unique<Show>();
    ShowLabels labels;
    if (!ReadShowFile(parsed.show, *show, labels, error))
        return Failed(error);
    request.channelNames = PatchChannelNames(labels.m_patch);
    if (!WriteTimelinePlot(show->m_cueLists[cueList], request, out, error))
        return Failed(error);
    return kSuccess;
}
