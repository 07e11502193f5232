// One universe of a running olad, listened to: the receiving side of the OLA
// module (OlaLinkModule.cpp), which is loaded only when DMX comes in or goes
// out through OLA. Everything but Wake belongs to the one thread that
// connects and receives.
#pragma once

#include "ShowTypes.h"

#include <chrono>

enum class ReceiveResult {
    Frame, // a frame arrived and was copied out
    Quiet, // none came within the time, or Wake was called
    Lost,  // olad closed the connection; Connect again to go on
};

class OlaInputLink {
public:
    virtual ~OlaInputLink() = default;
    // Connects to olad on its default port on this machine, never starting
    // one, and registers for the universe. False when no olad answers or it
    // refuses the registration within a few seconds.
    virtual bool Connect(unsigned universe) = 0;
    // Waits up to timeout for the next frame of the universe. A frame
    // carries `channels` levels; the levels after those are 0.
    virtual ReceiveResult Receive(std::chrono::milliseconds timeout, DmxLevels& levels,
                                  int& channels) = 0;
    // From any thread: ends a Connect or Receive under way at once, or the
    // next one when none is.
    virtual void Wake() = 0;
};

// The module's entry point for input, looked up by name.
extern "C" OlaInputLink* rv860ze_NewOlaInputLink();
constexpr const char* kOlaInputLinkFactory = "rv860ze_NewOlaInputLink";
