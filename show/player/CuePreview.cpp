#include "CuePreview.h"

#include <algorithm>

namespace {

using Ms = std::chrono::milliseconds;

// Frames the player shows a step for: it loads the next step at the first
// frame whose time since the load reaches the hold time, so at least the
// loading frame itself. A step without a real duration is the last one and
// is held for its crossfade plus one frame.
std::int64_t StepFrames(StepTime fade, StepTime duration) {
    const std::int64_t frame = dxCuePreview::kFrameMs;
    std::int64_t hold = duration < 0 ? std::int64_t{fade < 0 ? 0 : fade} + frame : duration;
    return std::max<std::int64_t>(1, (hold + frame - 1) / frame);
}

// The steps of from up to its first free slot from fromSlot on, moved down
// to slot 0 of to.
void CopySteps(const CueSlots& from, int fromSlot, CueSlots& to) {
    to.ClearSteps();
    for (int slot = fromSlot; from.IsUsed(slot); ++slot)
        to.PutStep(slot - fromSlot, from.GetFade(slot), from.GetDuration(slot),
                   *from.GetLevels(slot));
}

} // namespace

dxCuePreview::dxCuePreview()
    : m_steps(std::make_unique<CueSlots>()), m_whole(std::make_unique<CueSlots>()) {}

void dxCuePreview::BuildSchedule() {
    m_stepStart.assign(1, 0);
    for (int slot = 0; m_steps->IsUsed(slot); ++slot) {
        StepTime duration = m_steps->GetDuration(slot);
        m_stepStart.push_back(m_stepStart.back() + StepFrames(m_steps->GetFade(slot), duration));
        if (duration < 0)
            break;
    }
    m_total = m_stepStart.back();
}

bool dxCuePreview::Play(const CueSlots& cueList, int fromSlot, Clock::time_point now) {
    Stop();
    if (!cueList.IsUsed(fromSlot))
        return false;
    CopySteps(cueList, fromSlot, *m_steps);
    CopySteps(cueList, 0, *m_whole);
    m_firstSlot = fromSlot;
    BuildSchedule();
    m_framesShown = 0;
    m_origin = now;
    m_state = PreviewState::Playing;
    Rewind();
    AdvanceTo(0);
    return true;
}

void dxCuePreview::Rewind() {
    m_player.Start(m_steps.get());
    m_frame = -1;
    m_step = 0;
}

// The next run of a loop: from the cuelist's first step once, after a
// playback from a later step, then the same steps each time.
void dxCuePreview::StartOver() {
    if (m_firstSlot != 0 && m_whole->IsUsed(0)) {
        std::swap(m_steps, m_whole);
        m_firstSlot = 0;
        BuildSchedule();
    }
    Rewind();
}

void dxCuePreview::Pause(Clock::time_point now) {
    if (m_state != PreviewState::Playing)
        return;
    Update(now);
    if (m_state == PreviewState::Playing) {
        m_pausedAt = now;
        m_state = PreviewState::Paused;
    }
}

void dxCuePreview::Resume(Clock::time_point now) {
    if (m_state != PreviewState::Paused)
        return;
    m_origin += now - m_pausedAt;
    m_state = PreviewState::Playing;
}

void dxCuePreview::Stop() {
    m_state = PreviewState::Stopped;
    m_endedAfterSlot = -1;
}

void dxCuePreview::End() {
    m_state = PreviewState::Stopped;
    m_endedAfterSlot = m_firstSlot + m_step;
}

void dxCuePreview::NextStep(Clock::time_point now) {
    if (m_state == PreviewState::Stopped)
        return;
    std::int64_t frame = 0;
    if (m_step + 1 < static_cast<int>(m_stepStart.size()) - 1) {
        frame = m_stepStart[m_step + 1];
    } else if (m_loop) {
        StartOver();
    } else {
        End();
        return;
    }
    AdvanceTo(frame);
    m_origin = now - Ms(frame * kFrameMs);
    m_pausedAt = now;
}

// Steps through the player a whole stretch of one step at a time: the levels
// of the frame reached are the same as after one 30 ms call per frame, and a
// long hold costs one call instead of one per frame.
void dxCuePreview::AdvanceTo(std::int64_t frame) {
    if (m_frame < 0) {
        m_player.Next(kFrameMs, m_levels);
        m_frame = 0;
        ++m_framesShown;
    }
    while (m_frame < frame) {
        std::int64_t to = std::min(frame, m_stepStart[m_step + 1]);
        m_player.Next(static_cast<std::uint32_t>((to - m_frame) * kFrameMs), m_levels);
        m_framesShown += to - m_frame;
        if (to == m_stepStart[m_step + 1])
            ++m_step;
        m_frame = to;
    }
}

bool dxCuePreview::Update(Clock::time_point now) {
    if (m_state != PreviewState::Playing || now < m_origin)
        return false;
    std::int64_t due = std::chrono::duration_cast<Ms>(now - m_origin).count() / kFrameMs;
    if (due <= m_frame)
        return false;
    while (due >= m_total) {
        if (!m_loop) {
            AdvanceTo(m_total - 1);
            End();
            return true;
        }
        // The next run's frame 0 falls where this run's frame count ends.
        AdvanceTo(m_total - 1);
        m_origin += Ms(m_total * kFrameMs);
        due -= m_total;
        StartOver();
    }
    AdvanceTo(due);
    return true;
}

PreviewPosition dxCuePreview::Position() const {
    PreviewPosition position;
    if (m_state == PreviewState::Stopped)
        position.endedAfterSlot = m_endedAfterSlot;
    if (m_state == PreviewState::Stopped || m_frame < 0)
        return position;
    position.slot = m_firstSlot + m_step;
    position.time = m_frame * kFrameMs;
    std::int64_t sinceLoad = (m_frame - m_stepStart[m_step]) * kFrameMs;
    // The player reads a crossfade code as a huge count of milliseconds.
    std::int64_t fade = static_cast<std::uint32_t>(m_steps->GetFade(m_step));
    position.fadePercent =
        fade == 0 ? 100 : static_cast<int>(std::min<std::int64_t>(100, sinceLoad * 100 / fade));
    position.stepTimeLeft = (m_stepStart[m_step + 1] - m_frame) * kFrameMs;
    return position;
}

dxCuePreview::Clock::time_point dxCuePreview::NextFrameDue() const {
    return m_origin + Ms((m_frame + 1) * kFrameMs);
}
