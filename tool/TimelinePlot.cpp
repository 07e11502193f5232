#include "TimelinePlot.h"

#include "AtomicFile.h"
#include "TimelineCairo.h"

#include <algorithm>
#include <cairo-svg.h>
#include <cctype>
#include <memory>

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool ParseChannel(const std::string& text, int& channel) {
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
    TimelineScale scale;
    TimelineRect plot = TimelinePlotArea(request.width, request.height);
    scale.Fit(timeline.total, plot.x, plot.width);
    return DrawTimeline(timeline, curves, scale, request.width, request.height, -1);
}

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<AtomicFile*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS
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

// The SVG surface writes while it draws and finishes on cairo_surface_finish;
// the PNG is drawn in memory and encoded at the end.
cairo_status_t Render(const TimelinePicture& picture, const PlotRequest& request,
                      AtomicFile& file) {
    Surface surface(
        request.format == PlotFormat::Svg
            ? cairo_svg_surface_create_for_stream(WriteToFile, &file, request.width, request.height)
            : cairo_image_surface_create(CAIRO_FORMAT_RGB24, request.width, request.height));
    if (request.format == PlotFormat::Svg)
        cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    {
        Context cr(cairo_create(surface.get()));
        PaintTimeline(cr.get(), picture);
        if (cairo_status_t status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS)
            return status;
    }
    if (request.format == PlotFormat::Png)
        return cairo_surface_write_to_png_stream(surface.get(), WriteToFile, &file);
    cairo_surface_finish(surface.get());
    return cairo_surface_status(surface.get());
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
    while (begin <= text.size()) {
        std::size_t comma = std::min(text.find(',', begin), text.size());
        std::string item = text.substr(begin, comma - begin);
        std::size_t dash = item.find('-');
        int first = 0, last = 0;
        bool valid = dash == std::string::npos
                         ? ParseChannel(item, first) && ParseChannel(item, last)
                         : ParseChannel(item.substr(0, dash), first) &&
                               ParseChannel(item.substr(dash + 1), last) && first <= last;
        if (!valid) {
            error = "'" + item + "' is not a channel (1..512) or a range like 1-8";
            return false;
        }
        for (int channel = first; channel <= last; ++channel)
            if (std::find(channels.begin(), channels.end(), channel) == channels.end())
                channels.push_back(channel);
        begin = comma + 1;
    }
    return true;
}

bool WriteTimelinePlot(const CueSlots& cueList, const PlotRequest& request, const std::string& path,
                       std::string& error) {
    TimelinePicture picture = PictureOf(cueList, request);
    AtomicFile file;
    if (!file.Create(path)) {
        error = file.Error();
        return false;
    }
    cairo_status_t status = Render(picture, request, file);
    if (!file.Error().empty()) {
        error = file.Error();
        return false;
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot draw the picture: ") + cairo_status_to_string(status);
        return false;
    }
    if (!file.Commit()) {
        error = file.Error();
        return false;
    }
    return true;
}
