// Plays one cuelist in time steps and yields the DMX levels of each moment,
// crossfades included. Steps run from slot 0 up to the first free slot.
#pragma once

#include "CueSlots.h"
#include "ShowTypes.h"

#include <cstdint>

// The time between two frames of a running cuelist: the controller's output
// grid, which the SceneBank recording, the preview and the timeline follow.
constexpr std::uint32_t kPlayerFrameMs = 30;

class dxCuePlayer {
public:
    // Restarts at slot 0 with all levels 0; without a cuelist, Next ends at once.
    void Start(const CueSlots* cueList);

    // Advances by dt milliseconds and fills out; false once the cuelist has
    // ended (out is then left alone).
    bool Next(std::uint32_t dt, DmxLevels& out);

    // Moves on over the following steps of dt that are sure to yield the
    // levels the last Next gave (the rest of a step's hold), as that many
    // Next calls would, and returns how many they are.
    std::uint32_t SkipRepeats(std::uint32_t dt);

private:
    void LoadNextStep();
    bool IsFading() const;
    void Mix(DmxLevels& out) const;

    const CueSlots* m_cueList = nullptr;
    DmxLevels m_current{};
    DmxLevels m_previous{};
    std::uint32_t m_nextSlot = 0;
    std::uint32_t m_fadeTime = 0;
    std::uint32_t m_holdTime = 0;
    std::uint32_t m_elapsed = 0;
    // Set when the loaded step has no real duration (a code or any other
    // negative value): it is the last one played.
    bool m_finalStep = false;
};
