// Where DMX comes in from outside systems: one universe, as a desk or a node
// sends it. Nothing here blocks; a source receives on a thread of its own and
// keeps only the newest frame for whoever looks.
#pragma once

#include "ShowTypes.h"

#include <chrono>
#include <cstdint>
#include <string>

enum class InputState { Connecting, Listening, NotRunning, Unavailable };

struct InputFrame {
    using Clock = std::chrono::steady_clock;
    DmxLevels levels{};          // the levels after the sender's last channel are 0
    int channels = 0;            // how many levels the sender's frame carried
    std::uint64_t sequence = 0;  // counts the frames from 1; 0 while none came
    Clock::time_point arrival{}; // when it was received; while none came, when the source began
};

// How long a listening source may go without a frame before that is told.
constexpr std::chrono::seconds kInputSilence{3};

inline bool InputIsSilent(const InputFrame& latest, InputFrame::Clock::time_point now) {
    return now - latest.arrival >= kInputSilence;
}

// For the status bar: "OLA input: universe 2", "OLA input: no data for 3 s",
// "OLA input: not running", ...
inline std::string OlaInputStateText(InputState state, unsigned universe, const InputFrame& latest,
                                     InputFrame::Clock::time_point now) {
    switch (state) {
    case InputState::Listening:
        if (InputIsSilent(latest, now))
            return "OLA input: no data for " + std::to_string(kInputSilence.count()) + " s";
        return "OLA input: universe " + std::to_string(universe);
    case InputState::NotRunning:
        return "OLA input: not running";
    case InputState::Unavailable:
        return "OLA input: not installed";
    case InputState::Connecting:
        break;
    }
    return "OLA input: connecting";
}

class DmxInput {
public:
    virtual ~DmxInput() = default;
    virtual InputState State() const = 0;
    // A copy of the newest frame; cheap enough for every redraw. A sequence
    // higher than the one seen last time is a new frame.
    virtual InputFrame Latest() const = 0;
};
