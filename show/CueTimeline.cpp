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

std::optional<TimelineMs> PlayheadTime(const CueTimeline& timeline,
                                       const TimelinePlayhead& playhead) {
    auto band = std::find_if(timeline.bands.begin(), timeline.bands.end(),
                             [&](const TimelineBand& b) { return b.slot == playhead.slot; });
    if (playhead.slot < 0 || band == timeline.bands.end())
        return std::nullopt;
    return std::clamp(band->end - playhead.stepTimeLeft, band->start, band->end);
}
