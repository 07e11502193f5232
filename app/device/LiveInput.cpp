/*
 * Keeps at most one input source and answers from its latest frame. Listen swaps the source;
 * TakeNewFrame alone advances m_taken, so NewestLevels never uses up a frame. Without a source the
 * queries give false, Connecting or empty text.
 */
#include "LiveInput.h"

#include "OlaInput.h"
#include "OlaModule.h"

namespace {
std::unique_ptr<DmxInput> MakeOlaInput(unsigned universe) {
    std::string error;
    // Without the module the input stays "not installed".
    return std::make_unique<OlaInput>(LoadOlaInputLink(error), universe);
}
} // namespace

dxLiveInput::dxLiveInput(Maker maker) : m_make(maker ? std::move(maker) : MakeOlaInput) {}

// The old source goes first, so that two never listen at once.
void dxLiveInput::Listen(std::optional<unsigned> universe) {
    m_source.reset();
    // Left at 500, this would refuse the next source's frames numbered up to 500.
    m_taken = 0;
    m_universe = universe;
    if (universe)
        m_source = m_make(*universe);
}

bool dxLiveInput::TakeNewFrame(DmxLevels& levels) {
    if (!m_source)
        return false;
    InputFrame latest = m_source->Latest();
    // Frames in between are skipped: with 5 taken and 8 latest, 8 is returned and 6 and 7 never
    // are.
    if (latest.sequence <= m_taken)
        return false;
    m_taken = latest.sequence;
    levels = latest.levels;
    return true;
}

bool dxLiveInput::NewestLevels(DmxLevels& levels) const {
    if (!m_source)
        return false;
    InputFrame latest = m_source->Latest();
    if (latest.sequence == 0)
        return false;
    levels = latest.levels;
    return true;
}

InputState dxLiveInput::State() const {
    return m_source ? m_source->State() : InputState::Connecting;
}

bool dxLiveInput::IsSilent(Clock::time_point now) const {
    return m_source && m_source->State() == InputState::Listening &&
           InputIsSilent(m_source->Latest(), now);
}

wxString dxLiveInput::StatusText(Clock::time_point now) const {
    if (!m_source)
        return {};
    // A source is only made for a given universe, so m_universe holds a value here.
    return wxString::FromUTF8(
        OlaInputStateText(m_source->State(), *m_universe, m_source->Latest(), now));
}
