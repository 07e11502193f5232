/*
 * Draws a cuelist's timeline into an SVG or PNG file, and reads the format and channel list the
 * request needs. WriteTimelinePlot fetches the renderer from its module, builds the picture, and
 * lets the renderer pass its bytes to an AtomicFile, which is committed only once drawing and
 * writing have both succeeded.
 */
#include "TimelinePlot.h"

#include "AtomicFile.h"
#include "ModuleLoader.h"
#include "ToolLanguage.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

namespace {

std::string Lower(std::string text) {
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool ParseChannel(const std::string& text, int& channel) {
    // Three digits at most keep std::stoi in range; 0 and 513 pass this test and are refused by
    // the last line.
    if (text.empty() || text.size() > 3 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    channel = std::stoi(text);
    return channel >= 1 && channel <= kChannelCount;
}

TimelinePicture PictureOf(const CueSlots& cueList, const PlotRequest& request) {
    CueTimeline timeline = BuildCueTimeline(cueList);
    std::vector<ChannelCurve> curves;
    for (int channel : request.channels)
        curves.push_back(BuildChannelCurve(cueList, timeline, channel));
    // The scale fits the cuelist's total time to the plot area's width, so it needs both the
    // timeline and the picture's size first.
    TimelineScale scale;
    TimelineRect plot = TimelinePlotArea(request.width, request.height);
    scale.Fit(timeline.total, plot.x, plot.width);
    return DrawTimeline(timeline, curves, scale, request.width, request.height, -1,
                        request.channelNames);
}

// Loaded once, on the first picture, and kept to the end.
TimelineRenderer* Renderer(std::string& error) {
    // A failed load is kept as well: later calls do not try again and report this same text.
    static std::string loadError;
    static TimelineRenderer* const renderer = [] {
        auto factory = reinterpret_cast<TimelineRenderer* (*)()>(LoadModuleEntry(
            "rv860ze-plot.so", RV_PLOT_MODULE_BUILD_DIR, kTimelineRendererFactory, loadError));
        return factory ? factory() : nullptr;
    }();
    if (!renderer)
        error = Substituted(_("cannot load the drawing module: %s"), {loadError});
    return renderer;
}

} // namespace

bool PlotFormatFor(const std::string& path, PlotFormat& format) {
    std::string name = Lower(path);
    if (EndsWith(name, ".svg"))
        format = PlotFormat::Svg;
    else if (EndsWith(name, ".png"))
        format = PlotFormat::Png;
    else
        return false;
    return true;
}

bool ParseChannelList(const std::string& text, std::vector<int>& channels, std::string& error) {
    channels.clear();
    std::size_t begin = 0;
    // The <= lets an empty item at the end be seen: "1," gives "1", then "" at begin 2, which is
    // refused, as is an empty text.
    while (begin <= text.size()) {
        std::size_t comma = std::min(text.find(',', begin), text.size());
        std::string item = text.substr(begin, comma - begin);
        std::size_t dash = item.find('-');
        int first = 0, last = 0;
        // A single channel is parsed into both ends, making it a range of one. "8-1" fails on
        // first <= last, and "1-2-3" because "2-3" is not a number.
        bool valid = dash == std::string::npos
                         ? ParseChannel(item, first) && ParseChannel(item, last)
                         : ParseChannel(item.substr(0, dash), first) &&
                               ParseChannel(item.substr(dash + 1), last) && first <= last;
        if (!valid) {
            error = Substituted(_("'%s' is not a channel (1..512) or a range like 1-8"), {item});
            return false;
        }
        // A repeated channel keeps its first place: "5,1-6" gives 5, 1, 2, 3, 4, 6.
        for (int channel = first; channel <= last; ++channel)
            if (std::find(channels.begin(), channels.end(), channel) == channels.end())
                channels.push_back(channel);
        begin = comma + 1;
    }
    return true;
}

bool WriteTimelinePlot(const CueSlots& cueList, const PlotRequest& request, const std::string& path,
                       std::string& error) {
    // Fetched before the file is created, so a missing module leaves the path alone.
    TimelineRenderer* renderer = Renderer(error);
    if (!renderer)
        return false;
    TimelinePicture picture = PictureOf(cueList, request);
    AtomicFile file;
    if (!file.Create(path)) {
        error = file.Error();
        return false;
    }
    std::string drawError;
    bool drawn = renderer->Render(
        picture, request.format,
        [&file](const unsigned char* data, std::size_t length) { return file.Write(data, length); },
        drawError);
    // Looked at before drawn, because a failed write also makes Render fail, and the file's own
    // reason says more than the renderer's.
    if (!file.Error().empty()) {
        error = file.Error();
        return false;
    }
    if (!drawn) {
        error = drawError;
        return false;
    }
    if (!file.Commit()) {
        error = file.Error();
        return false;
    }
    return true;
}
