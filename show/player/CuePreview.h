// Plays a cuelist in real time for the preview: the cue player's 30 ms
// frames, frame n due n x 30 ms after the start on a steady clock, from any
// step, with pause, stop and a jump to the next step. Played from its first
// step, frame n is frame n of the cuelist's SceneBank recording; played from
// a later step, it is that of the recording of the steps from there on.
//
// Time comes in as an argument, never from a clock of its own, so the editor,
// the tool and the tests can each drive it.
#pragma once

#include "CuePlayer.h"
#include "CueSlots.h"
#include "ShowTypes.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

enum class PreviewState { Stopped, Playing, Paused };

// Where a playback stands, for the status bar and the cue list.
struct PreviewPosition {
    int slot = -1;                 // slot of the step being played; -1 when stopped
    int fadePercent = 0;           // how far its crossfade has run, 0..100
    std::int64_t stepTimeLeft = 0; // ms until the next step loads or the playback ends
    std::int64_t time = 0;         // ms from the first frame to the frame shown
    // Once a playback has run past its last step (not stopped): that step's
    // slot, until the next Play or Stop; -1 otherwise.
    int endedAfterSlot = -1;
};

class dxCuePreview {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::int64_t kFrameMs = kPlayerFrameMs;

    dxCuePreview();

    // Plays the cuelist as it is now (later edits do not reach the playback)
    // from fromSlot, with frame 0 due at now. False, and stopped, when
    // fromSlot holds no step.
    bool Play(const CueSlots& cueList, int fromSlot, Clock::time_point now);
    void Pause(Clock::time_point now);
    void Resume(Clock::time_point now);
    void Stop();
    // Goes on at the frame that loads the next step, due at now; at the last
    // step the playback ends, or with loop on starts over.
    void NextStep(Clock::time_point now);
    // With loop on, the end starts the playback over on the same frame grid,
    // from the cuelist's first step also after a playback from a later one
    // (from the step played first when the first slot holds none).
    void SetLoop(bool loop) { m_loop = loop; }
    bool Loops() const { return m_loop; }

    // Brings Levels() to the frame due at now. True when the frame changed.
    bool Update(Clock::time_point now);

    PreviewState State() const { return m_state; }
    // The frame shown; after the end, the last frame played.
    const DmxLevels& Levels() const { return m_levels; }
    PreviewPosition Position() const;
    // Frames shown since Play, counting those of earlier loops.
    std::int64_t FramesShown() const { return m_framesShown; }
    // When the next frame falls due; meaningful while playing.
    Clock::time_point NextFrameDue() const;
    // Number of frames of one run through, the recording's frame count.
    std::int64_t FrameCount() const { return m_total; }

private:
    void BuildSchedule();
    void Rewind();
    void StartOver();
    void End();
    void AdvanceTo(std::int64_t frame);
    int StepOfFrame(std::int64_t frame) const;

    std::unique_ptr<CueSlots> m_steps; // the steps played, moved down to slot 0
    std::unique_ptr<CueSlots> m_whole; // the cuelist's steps from its first, for a loop
    int m_firstSlot = 0;
    std::vector<std::int64_t> m_stepStart; // first frame of each step, then the end
    std::int64_t m_total = 0;
    dxCuePlayer m_player;
    DmxLevels m_levels{};
    PreviewState m_state = PreviewState::Stopped;
    bool m_loop = false;
    int m_endedAfterSlot = -1;
    std::int64_t m_frame = -1; // frame in m_levels, -1 before the first
    int m_step = 0;            // index of the step m_frame belongs to
    std::int64_t m_framesShown = 0;
    Clock::time_point m_origin{}; // when frame 0 of this run was due
    Clock::time_point m_pausedAt{};
};
