// Sends a preview's frames to OLA in real time: each frame when it falls due
// on the steady clock, so lateness never adds up over a long playback.
#pragma once

#include "CuePreview.h"
#include "OlaLink.h"

#include <csignal>
#include <functional>

enum class PlayEnd { Finished, Stopped, ConnectionLost };

struct PlayLoopOptions {
    unsigned universe = 1;
    // Set (by a signal handler) to stop before the next frame.
    const volatile std::sig_atomic_t* stop = nullptr;
    // Called after each frame is sent, with when it was due and when it went.
    std::function<void(dxCuePreview::Clock::time_point due, dxCuePreview::Clock::time_point sent)>
        onFrame;
};

// Plays from the preview's current frame, which Play made due just now.
PlayEnd RunPlayLoop(dxCuePreview& preview, OlaLink& link, const PlayLoopOptions& options);
