#include "PlayLoop.h"

#include <cerrno>
#include <time.h>

namespace {

using Clock = dxCuePreview::Clock;

// Sleeps to an absolute point of the monotonic clock, which steady_clock
// reads; returns early when a signal arrives, unlike sleep_until.
void SleepUntil(Clock::time_point due) {
    auto since = due.time_since_epoch();
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    timespec at{};
    at.tv_sec = static_cast<time_t>(seconds.count());
    at.tv_nsec = static_cast<long>(std::chrono::nanoseconds(since - seconds).count());
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
}

bool Stopping(const PlayLoopOptions& options) {
    return options.stop && *options.stop;
}

} // namespace

PlayEnd RunPlayLoop(dxCuePreview& preview, OlaLink& link, const PlayLoopOptions& options) {
    Clock::time_point due =
        preview.NextFrameDue() - std::chrono::milliseconds(dxCuePreview::kFrameMs);
    while (preview.State() == PreviewState::Playing) {
        if (Stopping(options))
            return PlayEnd::Stopped;
        if (!link.Send(options.universe, preview.Levels()))
            return PlayEnd::ConnectionLost;
        if (options.onFrame)
            options.onFrame(due, Clock::now());
        due = preview.NextFrameDue();
        SleepUntil(due);
        while (Clock::now() < due && !Stopping(options))
            SleepUntil(due); // woken by a signal that was not ours
        if (Stopping(options))
            return PlayEnd::Stopped;
        preview.Update(due);
    }
    return PlayEnd::Finished;
}
