// A cuelist laid out on a time axis the way the cue player runs it: when
// each step is loaded, how long its crossfade ramps and its hold lasts,
// where the run stops or blacks out, and how single channels rise and fall.
// Times are milliseconds from the first frame, counted in the player's
// 30 ms frames, so the total is the running time of a SceneBank recording.
#pragma once

#include "CuePlayer.h"
#include "CueSlots.h"

#include <cstdint>
#include <optional>
#include <vector>

using TimelineMs = std::int64_t;

struct TimelineBand {
    int slot;
    TimelineMs start;   // the frame that loads the step
    TimelineMs rampEnd; // where the crossfade reaches the step's levels, or is cut off at end
    TimelineMs end;     // the frame that loads the next step, or the end of the run
    // Share of the crossfade run when it ends: 1 unless the next step cuts it off.
    double rampReach;
};

enum class TimelineMarkKind { Stop, Off };

// The run ends at a step whose duration is STOP or OFF; the mark sits where
// the player leaves it.
struct TimelineMark {
    TimelineMarkKind kind;
    int slot;
    TimelineMs time;
};

struct CurvePoint {
    TimelineMs time;
    double level; // 0..255
};

// A polyline: straight between points; two points at one time are a jump.
struct ChannelCurve {
    int channel; // 1..512
    std::vector<CurvePoint> points;
};

struct CueTimeline {
    std::vector<TimelineBand> bands;
    std::vector<TimelineMark> marks;
    TimelineMs total = 0;

    // Index into bands of the band that holds time t, -1 outside the run.
    int BandAt(TimelineMs t) const;
};

constexpr TimelineMs kTimelineFrameMs = kPlayerFrameMs;

CueTimeline BuildCueTimeline(const CueSlots& cueList);

// The levels one channel takes over the run, along the bands of timeline.
ChannelCurve BuildChannelCurve(const CueSlots& cueList, const CueTimeline& timeline, int channel);

// From when to when the level curves of two layouts of a cuelist differ;
// none when their bands or their channels differ, which moves or changes
// everything. Equal layouts give an empty span.
struct TimelineSpan {
    TimelineMs from = 0, to = -1;
    bool Empty() const { return to < from; }
};
std::optional<TimelineSpan> ChangedSpan(const CueTimeline& before,
                                        const std::vector<ChannelCurve>& beforeCurves,
                                        const CueTimeline& after,
                                        const std::vector<ChannelCurve>& afterCurves);

// Where a playback of the cuelist stands, as the preview reports it: the
// slot of the step it shows and the time until the next step loads. The
// preview counts the same frames per step as the timeline, so this places
// a playback started from any step.
struct TimelinePlayhead {
    int slot = -1; // -1: nothing is played
    TimelineMs stepTimeLeft = 0;
    bool operator==(const TimelinePlayhead& other) const {
        return slot == other.slot && stepTimeLeft == other.stepTimeLeft;
    }
    bool operator!=(const TimelinePlayhead& other) const { return !(*this == other); }
};

// The time on the timeline of the frame a playback shows; none when nothing
// is played or its step is not in the run (any more). Kept within the
// step's band, should the steps have changed since the playback began.
std::optional<TimelineMs> PlayheadTime(const CueTimeline& timeline,
                                       const TimelinePlayhead& playhead);
