// Where a time lands on a horizontal axis of pixels, and the ticks that make
// the axis readable. The view zooms around a pixel and pans by pixels; it
// never shows time before the start of the run.
#pragma once

#include "CueTimeline.h"

#include <string>
#include <vector>

class TimelineScale {
public:
    // The whole run (at least a second of it) across width pixels from left.
    void Fit(TimelineMs total, double left, double width);

    double ToX(double t) const { return m_left + (t - m_start) / m_msPerPixel; }
    double ToTime(double x) const { return m_start + (x - m_left) * m_msPerPixel; }

    // factor > 1 zooms in; the time under x stays under x.
    void ZoomAround(double x, double factor);
    // A positive dx moves the picture to the right, towards earlier times.
    void PanBy(double dx);

    double Start() const { return m_start; }
    double MsPerPixel() const { return m_msPerPixel; }

    // Closest a view may zoom in: one pixel per millisecond.
    static constexpr double kMinMsPerPixel = 1.0;
    // Farthest a view may zoom out: a day across a thousand pixels.
    static constexpr double kMaxMsPerPixel = 86400.0;

private:
    double m_left = 0;
    double m_start = 0;
    double m_msPerPixel = 10;
};

struct TimelineTick {
    TimelineMs time;
    std::string label;
};

// Ticks on a round step (100 ms ... hours) between from and to, at least
// minSpacing pixels apart at msPerPixel, labelled in s, min or h as the step
// calls for.
std::vector<TimelineTick> TimelineTicks(double from, double to, double msPerPixel,
                                        double minSpacing);

// The whole numbers at or below and at or above x, exact for any time or
// count of ticks a timeline holds. Worked out without the maths library,
// which the command-line tool would otherwise load at every start.
TimelineMs FloorToWhole(double x);
TimelineMs CeilToWhole(double x);

// A running time as the total shows it, rounded to its last digit: "45.5s",
// "2:30", "1h02:03".
std::string TimelineDurationText(TimelineMs t);
