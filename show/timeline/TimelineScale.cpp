/*
 * Maps times to pixels on a timeline axis, picks the times to mark on it and words them. The
 * mapping rests on the time at the left edge and the milliseconds per pixel; every change of view
 * keeps the start at zero or later and the zoom within its limits. Ticks depend only on the
 * arguments handed in, so they have to be asked for again after the view changes.
 */
#include "TimelineScale.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr TimelineMs kSecond = 1000;
constexpr TimelineMs kMinute = 60 * kSecond;
constexpr TimelineMs kHour = 60 * kMinute;

// Steps a reader counts in: tenths, seconds, minutes, hours.
constexpr TimelineMs kTickSteps[] = {
    100,          200,          500,         kSecond,     2 * kSecond, 5 * kSecond,  10 * kSecond,
    15 * kSecond, 30 * kSecond, kMinute,     2 * kMinute, 5 * kMinute, 10 * kMinute, 15 * kMinute,
    30 * kMinute, kHour,        2 * kHour,   3 * kHour,   6 * kHour,   12 * kHour,   24 * kHour,
    48 * kHour,   96 * kHour,   240 * kHour, 480 * kHour, 960 * kHour, 2400 * kHour,
};

// Takes the first step that is wide enough, which is the smallest only because kTickSteps is in
// ascending order. At 100 ms per pixel and 70 pixels of spacing a step must cover 7,000 ms, which
// gives 10 s. If none is wide enough, the longest step is used and ticks stand closer than
// minSpacing.
TimelineMs TickStep(double msPerPixel, double minSpacing) {
    for (TimelineMs step : kTickSteps)
        if (static_cast<double>(step) / msPerPixel >= minSpacing)
            return step;
    return *std::prev(std::end(kTickSteps));
}

// Halves go up. This holds for t >= 0 only, as integer division cuts towards zero.
TimelineMs RoundedTo(TimelineMs t, TimelineMs unit) {
    return (t + unit / 2) / unit * unit;
}

// The label carries only the units the step can change: a minute step shows
// no seconds, a tenth step shows tenths.
std::string TickLabel(TimelineMs t, TimelineMs step) {
    char text[40];
    long long h = t / kHour, m = t % kHour / kMinute, s = t % kMinute / kSecond,
              tenths = t % kSecond / 100;
    if (t == 0)
        return "0";
    if (h > 0 && step >= kMinute)
        std::snprintf(text, sizeof text, "%lldh%02lld", h, m);
    else if (h > 0)
        std::snprintf(text, sizeof text, "%lldh%02lld:%02lld", h, m, s);
    else if (step >= kMinute)
        std::snprintf(text, sizeof text, "%lldmin", m);
    else if (t >= kMinute && step >= kSecond)
        std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
    else if (t >= kMinute)
        std::snprintf(text, sizeof text, "%lld:%02lld.%lld", m, s, tenths);
    else if (step >= kSecond)
        std::snprintf(text, sizeof text, "%llds", s);
    else
        std::snprintf(text, sizeof text, "%lld.%llds", s, tenths);
    return text;
}

} // namespace

void TimelineScale::Fit(TimelineMs total, double left, double width) {
    m_left = left;
    m_start = 0;
    double span = static_cast<double>(std::max<TimelineMs>(total, kSecond));
    m_msPerPixel = std::clamp(span / std::max(width, 1.0), kMinMsPerPixel, kMaxMsPerPixel);
}

void TimelineScale::ZoomAround(double x, double factor) {
    if (!(factor > 0))
        return;
    // Read before the zoom changes, since ToTime uses it. From a start of 0 at 10 ms per pixel, a
    // point 500 pixels in is at 5,000 ms; a factor of 4 gives 2.5 ms per pixel and a start of
    // 5,000 - 1,250 = 3,750 ms.
    double anchor = ToTime(x);
    m_msPerPixel = std::clamp(m_msPerPixel / factor, kMinMsPerPixel, kMaxMsPerPixel);
    m_start = std::max(0.0, anchor - (x - m_left) * m_msPerPixel);
}

void TimelineScale::PanBy(double dx) {
    m_start = std::max(0.0, m_start - dx * m_msPerPixel);
}

std::vector<TimelineTick> TimelineTicks(double from, double to, double msPerPixel,
                                        double minSpacing) {
    std::vector<TimelineTick> ticks;
    if (!(msPerPixel > 0) || to < from)
        return ticks;
    TimelineMs step = TickStep(msPerPixel, minSpacing);
    // Ticks lie on multiples of the step rather than counting from the left edge, so their labels
    // stay round while the view pans.
    TimelineMs first = CeilToWhole(std::max(from, 0.0) / static_cast<double>(step)) * step;
    for (TimelineMs t = first; static_cast<double>(t) <= to; t += step)
        ticks.push_back({t, TickLabel(t, step)});
    return ticks;
}

TimelineMs FloorToWhole(double x) {
    auto whole = static_cast<TimelineMs>(x); // towards zero
    // Only a negative fraction needs the correction: -1.5 is cut to -1, which lies above x, and
    // becomes -2.
    return static_cast<double>(whole) > x ? whole - 1 : whole;
}

TimelineMs CeilToWhole(double x) {
    auto whole = static_cast<TimelineMs>(x);
    return static_cast<double>(whole) < x ? whole + 1 : whole;
}

// Rounded, not cut: 38,190 ms of whole frames reads 38.2s. The unit of the
// text is chosen after rounding, so that 59,960 ms reads 1:00, not 60.0s.
std::string TimelineDurationText(TimelineMs t) {
    char text[40];
    long long ms = RoundedTo(std::max<TimelineMs>(t, 0), 100);
    if (ms < kMinute) {
        std::snprintf(text, sizeof text, "%lld.%llds", ms / kSecond, ms % kSecond / 100);
        return text;
    }
    // From a minute on the text ends in whole seconds, so this rounding must come before the hour
    // is tested: 3,599,500 ms reads 1h00:00, not 60:00.
    ms = RoundedTo(ms, kSecond);
    if (ms < kHour)
        std::snprintf(text, sizeof text, "%lld:%02lld", ms / kMinute, ms % kMinute / kSecond);
    else
        std::snprintf(text, sizeof text, "%lldh%02lld:%02lld", ms / kHour, ms % kHour / kMinute,
                      ms % kMinute / kSecond);
    return text;
}
