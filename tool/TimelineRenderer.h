// Draws a timeline picture as the bytes of an SVG or PNG file. The code
// behind it (TimelineRendererModule.cpp, with cairo and libpng) lives in a
// module of its own that only `plot` loads: cairo and the libraries it pulls
// in would cost every start of the tool more than the rest of the program.
#pragma once

#include "TimelinePicture.h"

#include <cstddef>
#include <functional>
#include <string>

enum class PlotFormat { Svg, Png };

// Takes the file's bytes in order; false stops the drawing.
using PlotSink = std::function<bool(const unsigned char* data, std::size_t length)>;

class TimelineRenderer {
public:
    virtual ~TimelineRenderer() = default;
    // The picture at its own size, as one file of format handed to sink
    // piece by piece. False, with the reason, when drawing or the sink failed.
    virtual bool Render(const TimelinePicture& picture, PlotFormat format, const PlotSink& sink,
                        std::string& error) = 0;
};

// The module's one entry point, looked up by name.
extern "C" TimelineRenderer* rv860ze_NewTimelineRenderer();
constexpr const char* kTimelineRendererFactory = "rv860ze_NewTimelineRenderer";
