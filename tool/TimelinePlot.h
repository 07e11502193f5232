// A cuelist's timeline as an SVG or PNG file: what `plot` writes.
#pragma once

#include "CueSlots.h"
#include "Patch.h"
#include "PatchChannelNames.h"
#include "TimelineRenderer.h"

#include <string>
#include <vector>

// By the name's extension, .svg or .png in any case; false for others.
bool PlotFormatFor(const std::string& path, PlotFormat& format);

// "1-8,12": channels and ranges of channels, 1..512, in the order given and
// each once. False, with the reason, for anything else.
bool ParseChannelList(const std::string& text, std::vector<int>& channels, std::string& error);

struct PlotRequest {
    std::vector<int> channels; // curves, at most 8 are drawn
    int width = 1200;
    int height = 500;
    PlotFormat format = PlotFormat::Svg;
    TimelineChannelNames channelNames; // for the legend; none keeps numbers alone
};

// Writes the picture of cueList to path as a whole or not at all; false,
// with the reason, when the file cannot be written or the drawing module
// cannot be loaded.
bool WriteTimelinePlot(const CueSlots& cueList, const PlotRequest& request, const std::string& path,
                       std::string& error);
