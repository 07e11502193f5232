#include "CueTimeline.h"

#include <algorithm>

namespace {

// The player takes every time as an unsigned count of milliseconds, codes
// included.
TimelineMs PlayerMs(StepTime t) {
    return static_cast<TimelineMs>(static_cast<std::uint32_t>(t));
}

// The player loads the next step at the first frame whose elapsed time
// reaches the hold, and shows every step for at least one frame.
TimelineMs HoldFrames(TimelineMs hold) {
    return std::max<TimelineMs>(1, (hold + kTimelineFrameMs - 1) / kTimelineFrameMs);
}

TimelineBand LayOutBand(int slot, TimelineMs start, TimelineMs fade, TimelineMs hold) {
    TimelineBand band{slot, start, start, start + HoldFrames(hold) * kTimelineFrameMs, 1.0};
    if (fade == 0)
        return band;
    TimelineMs length = band.end - band.start;
    if (fade <= length) {
        band.rampEnd = start + fade;
    } else {
        band.rampEnd = band.end;
        band.rampReach = static_cast<double>(length) / static_cast<double>(fade);
    }
    return band;
}

void AddPoint(std::vector<CurvePoint>& points, TimelineMs time, double level) {
    if (!points.empty() && points.back().time == time && points.back().level == level)
        return;
    points.push_back({time, level});
}

} // namespace

int CueTimeline::BandAt(TimelineMs t) const {
    if (t < 0 || t >= total)
        return -1;
    auto after = std::upper_bound(
        bands.begin(), bands.end(), t,
        [](TimelineMs time, const TimelineBand& band) { return time < band.start; });
    return static_cast<int>(after - bands.begin()) - 1;
}

// A step whose duration is a code ends the run: the player holds it for its
// crossfade and one frame more, so that its full levels are shown once.
CueTimeline BuildCueTimeline(const CueSlots& cueList) {
    CueTimeline timeline;
    for (int slot = 0; slot < kSlotCount && cueList.GetFade(slot) != kNoTime; ++slot) {
        StepTime fade = cueList.GetFade(slot);
        StepTime duration = cueList.GetDuration(slot);
        bool final = duration < 0;
        TimelineMs hold = final ? std::max<TimelineMs>(fade, 0) + kTimelineFrameMs : duration;
        timeline.bands.push_back(LayOutBand(slot, timeline.total, PlayerMs(fade), hold));
        timeline.total = timeline.bands.back().end;
        if (duration == kStopTime)
            timeline.marks.push_back({TimelineMarkKind::Stop, slot, timeline.total});
        else if (duration == kOffTime)
            timeline.marks.push_back({TimelineMarkKind::Off, slot, timeline.total});
        if (final)
            break;
    }
    return timeline;
}

// Within a crossfade the player's mix grows in step with the elapsed time,
// so a straight line from the old level to the new one meets every frame.
// A cut-off crossfade does not carry on into the next step: that one starts
// from the full levels of the step before.
ChannelCurve BuildChannelCurve(const CueSlots& cueList, const CueTimeline& timeline, int channel) {
    ChannelCurve curve{channel, {}};
    if (channel < 1 || channel > kChannelCount)
        return curve;
    curve.points.reserve(timeline.bands.size() * 3);
    double previous = 0;
    for (const TimelineBand& band : timeline.bands) {
        const DmxLevels* levels = cueList.GetLevels(band.slot);
        double current = levels ? (*levels)[channel - 1] : 0;
        if (band.rampEnd > band.start) {
            AddPoint(curve.points, band.start, previous);
            AddPoint(curve.points, band.rampEnd, previous + (current - previous) * band.rampReach);
        } else {
            AddPoint(curve.points, band.start, current);
        }
        if (band.rampEnd < band.end)
            AddPoint(curve.points, band.end, current);
        previous = current;
    }
    return curve;
}

namespace {

bool SameBands(const CueTimeline& a, const CueTimeline& b) {
    auto sameBand = [](const TimelineBand& x, const TimelineBand& y) {
        return x.slot == y.slot && x.start == y.start && x.rampEnd == y.rampEnd && x.end == y.end &&
               x.rampReach == y.rampReach;
    };
    auto sameMark = [](const TimelineMark& x, const TimelineMark& y) {
        return x.kind == y.kind && x.slot == y.slot && x.time == y.time;
    };
    return a.total == b.total &&
           std::equal(a.bands.begin(), a.bands.end(), b.bands.begin(), b.bands.end(), sameBand) &&
           std::equal(a.marks.begin(), a.marks.end(), b.marks.begin(), b.marks.end(), sameMark);
}

// The points the curves share at their start and at their end stay; the
// lines from the last shared point to the first shared one change.
TimelineSpan ChangedSpan(const std::vector<CurvePoint>& a, const std::vector<CurvePoint>& b,
                         TimelineMs total) {
    auto samePoint = [](const CurvePoint& x, const CurvePoint& y) {
        return x.time == y.time && x.level == y.level;
    };
    std::size_t shortest = std::min(a.size(), b.size()), head = 0, tail = 0;
    while (head < shortest && samePoint(a[head], b[head]))
        ++head;
    if (head == a.size() && head == b.size())
        return {};
    while (tail < shortest - head && samePoint(a[a.size() - 1 - tail], b[b.size() - 1 - tail]))
        ++tail;
    TimelineMs from = head > 0 ? a[head - 1].time : 0;
    TimelineMs to = tail > 0 ? a[a.size() - tail].time : total;
    return {from, to};
}

} // namespace

std::optional<TimelineSpan> ChangedSpan(const CueTimeline& before,
                                        const std::vector<ChannelCurve>& beforeCurves,
                                        const CueTimeline& after,
                                        const std::vector<ChannelCurve>& afterCurves) {
    if (!SameBands(before, after) || beforeCurves.size() != afterCurves.size())
        return std::nullopt;
    TimelineSpan changed;
    for (std::size_t i = 0; i < beforeCurves.size(); ++i) {
        if (beforeCurves[i].channel != afterCurves[i].channel)
            return std::nullopt;
        TimelineSpan span = ChangedSpan(beforeCurves[i].points, afterCurves[i].points, after.total);
        if (span.Empty())
            continue;
        changed = changed.Empty() ? span
                                  : TimelineSpan{std::min(changed.from, span.from),
                                                 std::max(changed.to, span.to)};
    }
    return changed;
}

std::optional<TimelineMs> PlayheadTime(const CueTimeline& timeline,
                                       const TimelinePlayhead& playhead) {
    auto band = std::find_if(timeline.bands.begin(), timeline.bands.end(),
                             [&](const TimelineBand& b) { return b.slot == playhead.slot; });
    if (playhead.slot < 0 || band == timeline.bands.end())
        return std::nullopt;
    return std::clamp(band->end - playhead.stepTimeLeft, band->start, band->end);
}
