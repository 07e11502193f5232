// Where the editor's DMX goes besides its own panes: one universe of an
// outside system. Send never blocks; the state says whether frames arrive.
#pragma once

#include "ShowTypes.h"

enum class OutputState { Connecting, Connected, NotRunning, Unavailable };

class DmxOutput {
public:
    virtual ~DmxOutput() = default;
    // Hands over the levels to go out next; a newer frame replaces one not
    // yet sent.
    virtual void Send(const DmxLevels& levels) = 0;
    virtual OutputState State() const = 0;
};
