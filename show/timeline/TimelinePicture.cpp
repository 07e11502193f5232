#include "TimelinePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using Outline = std::vector<TimelinePoint>;

// Keeps the part of a polygon on one side of a vertical line (one pass of
// Sutherland-Hodgman clipping).
Outline ClipPolygon(const Outline& polygon, double lineX, bool keepRight) {
    Outline out;
    auto inside = [&](const TimelinePoint& p) { return keepRight ? p.x >= lineX : p.x <= lineX; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const TimelinePoint& a = polygon[i];
        const TimelinePoint& b = polygon[(i + 1) % polygon.size()];
        if (inside(a))
            out.push_back(a);
        if (inside(a) != inside(b)) {
            double share = (lineX - a.x) / (b.x - a.x);
            out.push_back({lineX, a.y + (b.y - a.y) * share});
        }
    }
    return out;
}

// Shapes far outside the plot are cut at a pixel beyond its edges: drawing
// libraries work in limited ranges, and a zoomed-in view puts distant steps
// millions of pixels away.
Outline ClipToColumns(const Outline& polygon, double left, double right) {
    return ClipPolygon(ClipPolygon(polygon, left - 1, true), right + 1, false);
}

double LevelY(const TimelineRect& plot, double level) {
    return plot.Bottom() - level / 255.0 * plot.height;
}

BandShape ShapeBand(const TimelineBand& band, std::size_t index, const TimelineScale& scale,
                    const TimelineRect& plot, int selectedSlot) {
    double x0 = scale.ToX(static_cast<double>(band.start)),
           xRamp = scale.ToX(static_cast<double>(band.rampEnd)),
           x1 = scale.ToX(static_cast<double>(band.end));
    double yRamp = LevelY(plot, 255.0 * band.rampReach);
    BandShape shape{band.slot, band.slot == selectedSlot, TimelineColours::kBand[index % 2], {}, 0,
                    {}};
    if (shape.selected)
        shape.fill = TimelineColours::kSelectedBand;
    shape.outline =
        ClipToColumns({{x0, plot.Bottom()}, {xRamp, yRamp}, {x1, yRamp}, {x1, plot.Bottom()}},
                      plot.x, plot.Right());
    double left = std::max(x0, plot.x), right = std::min(x1, plot.Right());
    shape.labelX = left + 3;
    if (right - left >= TimelineLayout::kMinLabelledBand)
        shape.label = std::to_string(band.slot + 1);
    return shape;
}

TimelinePoint CurvePointAt(const CurvePoint& a, const CurvePoint& b, double t,
                           const TimelineScale& scale, const TimelineRect& plot) {
    double span = static_cast<double>(b.time - a.time);
    double share = span > 0 ? (t - static_cast<double>(a.time)) / span : 1.0;
    return {scale.ToX(t), LevelY(plot, a.level + (b.level - a.level) * share)};
}

// The part of a curve between the times at the plot's edges, cut where it
// leaves them.
std::vector<TimelinePoint> ClipCurve(const ChannelCurve& curve, double from, double to,
                                     const TimelineScale& scale, const TimelineRect& plot) {
    std::vector<TimelinePoint> out;
    const std::vector<CurvePoint>& points = curve.points;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const CurvePoint &a = points[i], &b = points[i + 1];
        double ta = static_cast<double>(a.time), tb = static_cast<double>(b.time);
        if (tb < from || ta > to)
            continue;
        double start = std::max(ta, from), end = std::min(tb, to);
        TimelinePoint first = ta >= from ? TimelinePoint{scale.ToX(a.time), LevelY(plot, a.level)}
                                         : CurvePointAt(a, b, start, scale, plot);
        TimelinePoint last = tb <= to ? TimelinePoint{scale.ToX(b.time), LevelY(plot, b.level)}
                                      : CurvePointAt(a, b, end, scale, plot);
        if (out.empty() || out.back().x != first.x || out.back().y != first.y)
            out.push_back(first);
        out.push_back(last);
    }
    return out;
}

// Strips tile the columns from left to right; a point moved to a whole
// pixel still reaches no farther than a line's width and a pixel.
std::vector<CurveStrip> StripCurve(const std::vector<TimelinePoint>& points, double left,
                                   double right) {
    constexpr double kReach = TimelineLayout::kCurveWidth + 1;
    std::vector<CurveStrip> strips;
    for (double from = left; from < right; from += TimelineLayout::kCurveStrip) {
        double to = std::min(from + TimelineLayout::kCurveStrip, right);
        // The points run left to right: the first segment that reaches in
        // ends right of from, the last starts left of to.
        auto firstEnd = std::upper_bound(points.begin(), points.end(), from - kReach,
                                         [](double x, const TimelinePoint& p) { return x < p.x; });
        auto lastStart = std::lower_bound(points.begin(), points.end(), to + kReach,
                                          [](const TimelinePoint& p, double x) { return p.x < x; });
        std::size_t first = firstEnd == points.begin() ? 0 : firstEnd - points.begin() - 1;
        std::size_t last = std::min<std::size_t>(lastStart - points.begin() + 1, points.size());
        if (last >= first + 2)
            strips.push_back({from, to, first, last});
    }
    return strips;
}

std::string PercentLabel(int percent) {
    return std::to_string(percent) + "%";
}

} // namespace

TimelineRect TimelinePlotArea(double width, double height) {
    using namespace TimelineLayout;
    return {kLeft, kTop, std::max(0.0, width - kLeft - kRight),
            std::max(0.0, height - kTop - kBottom)};
}

namespace {

std::string LegendLabel(int channel, const TimelineChannelNames& names) {
    auto name = names.find(channel);
    if (name == names.end() || name->second.empty())
        return std::to_string(channel);
    return std::to_string(channel) + " " + name->second;
}

// Numbers alone keep the fixed spacing; a named entry takes what its text
// needs, guessed from the font size since no text is measured here.
double LegendAdvance(const std::string& label) {
    using namespace TimelineLayout;
    double guessed = kSwatch + 4 + 0.6 * kFontSize * static_cast<double>(label.size()) + 12;
    return std::max(kLegendSpacing, std::ceil(guessed));
}

} // namespace

TimelinePicture DrawTimeline(const CueTimeline& timeline, const std::vector<ChannelCurve>& curves,
                             const TimelineScale& scale, double width, double height,
                             int selectedSlot, const TimelineChannelNames& names) {
    TimelinePicture picture;
    picture.width = width;
    picture.height = height;
    picture.plot = TimelinePlotArea(width, height);
    const TimelineRect& plot = picture.plot;
    picture.headerY = 5;
    picture.axisY = plot.Bottom() + 4;
    double from = scale.ToTime(plot.x), to = scale.ToTime(plot.Right());

    for (std::size_t i = 0; i < timeline.bands.size(); ++i) {
        const TimelineBand& band = timeline.bands[i];
        if (static_cast<double>(band.end) > from && static_cast<double>(band.start) < to)
            picture.bands.push_back(ShapeBand(band, i, scale, plot, selectedSlot));
    }
    for (const TimelineMark& mark : timeline.marks) {
        // A mark at the very end of a fitted run lies on the edge, give or
        // take the rounding of the scale.
        double t = static_cast<double>(mark.time), slack = scale.MsPerPixel() / 2;
        if (t < from - slack || t > to + slack)
            continue;
        bool stop = mark.kind == TimelineMarkKind::Stop;
        picture.marks.push_back({mark.kind, scale.ToX(mark.time), stop ? "STOP" : "OFF",
                                 stop ? TimelineColours::kStop : TimelineColours::kOff});
    }
    for (const TimelineTick& tick :
         TimelineTicks(from, to, scale.MsPerPixel(), TimelineLayout::kMinTickSpacing))
        picture.timeTicks.push_back({scale.ToX(tick.time), tick.label});
    for (int percent : {0, 50, 100})
        picture.levelTicks.push_back({LevelY(plot, 255.0 * percent / 100), PercentLabel(percent)});

    double legendX = plot.x;
    for (std::size_t i = 0; i < curves.size() && i < TimelineColours::kCurveCount; ++i) {
        TimelineRgb colour = TimelineColours::kCurves[i];
        std::vector<TimelinePoint> points = ClipCurve(curves[i], from, to, scale, plot);
        // Marks at the right edge keep a pixel beyond it, and so do the curves.
        std::vector<CurveStrip> strips =
            StripCurve(points, plot.x, plot.Right() + TimelineLayout::kCurveWidth);
        picture.curves.push_back({curves[i].channel, colour, std::move(points), std::move(strips)});
        std::string label = LegendLabel(curves[i].channel, names);
        picture.legend.push_back({legendX, label, colour});
        legendX += LegendAdvance(label);
    }
    picture.totalText = "Total " + TimelineDurationText(timeline.total);
    return picture;
}

std::optional<TimelineRect> BandArea(const TimelinePicture& picture, int slot) {
    auto band = std::find_if(picture.bands.begin(), picture.bands.end(),
                             [slot](const BandShape& b) { return b.slot == slot; });
    if (band == picture.bands.end() || band->outline.empty())
        return std::nullopt;
    auto [least, most] = std::minmax_element(
        band->outline.begin(), band->outline.end(),
        [](const TimelinePoint& a, const TimelinePoint& b) { return a.x < b.x; });
    double left = std::max(static_cast<double>(FloorToWhole(least->x)) - 1, picture.plot.x);
    double right =
        std::min(static_cast<double>(CeilToWhole(most->x)) + 2, picture.plot.Right() + 2);
    return TimelineRect{left, picture.plot.y, right - left, picture.plot.height};
}

// A band's label may reach into the columns from a band to their left; a
// mark's label stands left of its line, wherever that is.
TimelinePicture PictureWithin(const TimelinePicture& picture, double left, double right) {
    TimelinePicture within = picture;
    within.bands.clear();
    for (const BandShape& band : picture.bands) {
        auto [least, most] = std::minmax_element(
            band.outline.begin(), band.outline.end(),
            [](const TimelinePoint& a, const TimelinePoint& b) { return a.x < b.x; });
        if (least != band.outline.end() && most->x + TimelineLayout::kBandLabelRoom >= left &&
            least->x - 2 <= right)
            within.bands.push_back(band);
    }
    for (CurveShape& curve : within.curves)
        curve.strips.erase(std::remove_if(curve.strips.begin(), curve.strips.end(),
                                          [&](const CurveStrip& strip) {
                                              return strip.right <= left || strip.left >= right;
                                          }),
                           curve.strips.end());
    within.timeTicks.clear();
    within.legend.clear();
    within.totalText.clear();
    return within;
}

std::optional<double> PlayheadX(const TimelineScale& scale, const TimelineRect& plot,
                                TimelineMs t) {
    double x = scale.ToX(static_cast<double>(t));
    if (x < plot.x || x > plot.Right())
        return std::nullopt;
    return x;
}

int TimelineSlotAt(const CueTimeline& timeline, const TimelineScale& scale,
                   const TimelineRect& plot, double x, double y) {
    if (!plot.Contains(x, y))
        return -1;
    int band = timeline.BandAt(FloorToWhole(scale.ToTime(x)));
    return band < 0 ? -1 : timeline.bands[band].slot;
}
