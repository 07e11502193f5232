// One streaming connection to a running olad, the Open Lighting Architecture
// daemon. The code behind it lives in a module of its own (OlaLinkModule.cpp)
// that is loaded only when DMX goes out through OLA: libola and protobuf cost
// tens of milliseconds of start-up to every program that links them.
#pragma once

#include "ShowTypes.h"

// Whether olad has an output port patched to a universe.
enum class OutputPortCheck {
    kPatched,
    kNotPatched,
    kUnknown, // olad did not answer in time
};

class OlaLink {
public:
    virtual ~OlaLink() = default;
    // Connects to olad on its default port on this machine, never starting
    // one. False when no olad answers.
    virtual bool Connect() = 0;
    // False when the connection has gone; Connect again to go on.
    virtual bool Send(unsigned universe, const DmxLevels& levels) = 0;
    // Asks olad over a connection of its own; waits half a second at most.
    virtual OutputPortCheck CheckOutputPort(unsigned universe) = 0;
};

// The module's one entry point, looked up by name.
extern "C" OlaLink* rv860ze_NewOlaLink();
constexpr const char* kOlaLinkFactory = "rv860ze_NewOlaLink";
