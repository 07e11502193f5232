// A cuelist's timeline as shapes in pixels: bands with their ramps, STOP and
// OFF marks, time and level ticks, channel curves and their legend. The
// editor's pane and the plot command draw exactly these shapes, each with its
// own drawing library, and hit-test clicks against them.
#pragma once

#include "CueTimeline.h"
#include "TimelineScale.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct TimelineRgb {
    std::uint8_t r, g, b;
    bool operator==(const TimelineRgb& other) const {
        return r == other.r && g == other.g && b == other.b;
    }
};

// Colours shared by every drawing of a timeline.
namespace TimelineColours {
constexpr TimelineRgb kBackground{48, 48, 48};
constexpr TimelineRgb kPlot{32, 32, 32};
constexpr TimelineRgb kGrid{72, 72, 72};
constexpr TimelineRgb kText{224, 224, 224};
constexpr TimelineRgb kBand[2] = {{58, 74, 104}, {50, 64, 90}};
constexpr TimelineRgb kSelectedBand{112, 100, 48};
constexpr TimelineRgb kBandEdge{104, 124, 160};
constexpr TimelineRgb kStop{255, 200, 0};
constexpr TimelineRgb kOff{232, 64, 64};
constexpr TimelineRgb kPlayhead{255, 255, 255};
constexpr int kCurveCount = 8;
constexpr TimelineRgb kCurves[kCurveCount] = {
    {255, 96, 96},   {96, 224, 96},  {96, 168, 255}, {255, 224, 64},
    {232, 112, 232}, {80, 224, 224}, {255, 152, 48}, {240, 240, 240},
};
} // namespace TimelineColours

struct TimelineRect {
    double x, y, width, height;
    double Right() const { return x + width; }
    double Bottom() const { return y + height; }
    bool Contains(double px, double py) const {
        return px >= x && px < Right() && py >= y && py < Bottom();
    }
};

struct TimelinePoint {
    double x, y;
};

// The outline climbs along the crossfade from the bottom of the plot to the
// level it reaches (the top, unless the next step cut it off) and runs flat
// from there to the step's end; it is cut a pixel beyond the plot's sides.
struct BandShape {
    int slot;
    bool selected;
    TimelineRgb fill;
    std::vector<TimelinePoint> outline;
    double labelX;
    std::string label; // the step number; empty when the band is too narrow for it
};

struct MarkShape {
    TimelineMarkKind kind;
    double x;
    std::string label; // "STOP" or "OFF"
    TimelineRgb colour;
};

struct TickShape {
    double position; // x for time ticks, y for level ticks
    std::string label;
};

// The columns [left, right) of the plot and the run of a curve's points,
// first to last (exclusive), that reaches into them, the line's width and
// its anti-aliasing included.
struct CurveStrip {
    double left, right;
    std::size_t first, last;
};

// A raster drawing library with anti-aliasing (cairo's) works over the
// whole area a stroke spans: stroked strip by strip, each clipped to its
// columns, a curve that rises and falls all along the plot costs half or
// less and looks the same. A vector drawing keeps the points as one line.
struct CurveShape {
    int channel;
    TimelineRgb colour;
    std::vector<TimelinePoint> points;
    std::vector<CurveStrip> strips; // left to right, only where the curve is
};

struct LegendEntry {
    double x; // left edge of its colour swatch, on the header line
    std::string label;
    TimelineRgb colour;
};

struct TimelinePicture {
    double width = 0, height = 0;
    TimelineRect plot{};
    double headerY = 0; // baseline-free top of the header line
    double axisY = 0;   // top of the time labels
    std::vector<BandShape> bands;
    std::vector<MarkShape> marks;
    std::vector<TickShape> timeTicks;
    std::vector<TickShape> levelTicks;
    std::vector<CurveShape> curves;
    std::vector<LegendEntry> legend;
    std::string totalText;
};

namespace TimelineLayout {
constexpr double kLeft = 44, kRight = 12, kTop = 24, kBottom = 22;
constexpr double kLegendSpacing = 56, kSwatch = 10;
constexpr double kMinTickSpacing = 70;
constexpr double kMinLabelledBand = 16;
// Farther than a band's label reaches beyond its band.
constexpr double kBandLabelRoom = 40;
constexpr double kFontSize = 11;
constexpr double kCurveWidth = 2;
constexpr double kCurveStrip = 128;
} // namespace TimelineLayout

// Where bands and curves go in a picture of width x height pixels.
TimelineRect TimelinePlotArea(double width, double height);

// What the legend calls a channel after its number ("Par 1 Red"), by DMX
// channel; a channel without a name shows its number alone.
using TimelineChannelNames = std::map<int, std::string>;

// selectedSlot marks one band (-1 for none); curves are drawn in the order
// given, in the colours of the palette.
TimelinePicture DrawTimeline(const CueTimeline& timeline, const std::vector<ChannelCurve>& curves,
                             const TimelineScale& scale, double width, double height,
                             int selectedSlot, const TimelineChannelNames& names = {});

// The part of the plot a band's shapes cover, its edge lines and their
// anti-aliasing included; none when the band of slot is not in picture.
std::optional<TimelineRect> BandArea(const TimelinePicture& picture, int slot);

// The shapes of picture that reach into the plot between the columns left
// and right: drawn within that part of the plot, they give what the whole
// picture gives there. Whatever lies outside the plot is left out.
TimelinePicture PictureWithin(const TimelinePicture& picture, double left, double right);

// Where the playhead's line at time t goes; none when t lies outside the
// times the plot shows.
std::optional<double> PlayheadX(const TimelineScale& scale, const TimelineRect& plot, TimelineMs t);

// The slot of the band under a point of the plot, -1 elsewhere.
int TimelineSlotAt(const CueTimeline& timeline, const TimelineScale& scale,
                   const TimelineRect& plot, double x, double y);
