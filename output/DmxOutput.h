// Where the editor's DMX goes besides its own panes: one universe of an
// outside system. Send never blocks; the state says whether frames arrive.
#pragma once

#include "ShowTypes.h"

#include <string>

enum class OutputState {
    Connecting,
    Connected,
    NoOutputPort, // connected, but olad sends the universe nowhere
    NotRunning,
    Unavailable,
};

// For the status bar: "OLA: not running", "OLA: universe 1", ...
inline std::string OlaStateText(OutputState state, unsigned universe) {
    switch (state) {
    case OutputState::Connected:
        return "OLA: universe " + std::to_string(universe);
    case OutputState::NoOutputPort:
        return "OLA: universe " + std::to_string(universe) + " has no output port";
    case OutputState::NotRunning:
        return "OLA: not running";
    case OutputState::Unavailable:
        return "OLA: not installed";
    case OutputState::Connecting:
        break;
    }
    return "OLA: connecting";
}

class DmxOutput {
public:
    virtual ~DmxOutput() = default;
    // Hands over the levels to go out next; a newer frame replaces one not
    // yet sent.
    virtual void Send(const DmxLevels& levels) = 0;
    virtual OutputState State() const = 0;
};
