// DMX coming in from a desk through OLA, as the Device DMX pane takes it:
// off, or one universe listened to by a source made when the input is
// switched on (the OLA module is loaded only then). The source receives on
// a thread of its own; everything here runs on the window's thread and
// only copies the newest frame out, so nothing waits for olad.
#pragma once

#include "DmxInput.h"

#include <functional>
#include <memory>
#include <optional>
#include <wx/string.h>

class dxLiveInput {
public:
    using Clock = InputFrame::Clock;
    using Maker = std::function<std::unique_ptr<DmxInput>(unsigned universe)>;

    // Sources from OLA, unless maker makes them.
    explicit dxLiveInput(Maker maker = {});

    // Listens to universe from now on, or to nothing.
    void Listen(std::optional<unsigned> universe);
    std::optional<unsigned> Universe() const { return m_universe; }
    bool IsOn() const { return m_universe.has_value(); }

    // A frame newer than the last one taken here; false without one.
    bool TakeNewFrame(DmxLevels& levels);
    // The newest frame; false while none came.
    bool NewestLevels(DmxLevels& levels) const;
    // The source's state, and whether its frames have stopped; Connecting
    // and not silent while the input is off.
    InputState State() const;
    bool IsSilent(Clock::time_point now) const;
    // What the status bar says of the input ("OLA input: no data for 3 s"
    // once frames stop); empty while it is off.
    wxString StatusText(Clock::time_point now) const;

private:
    Maker m_make;
    std::optional<unsigned> m_universe;
    std::unique_ptr<DmxInput> m_source;
    std::uint64_t m_taken = 0;
};
