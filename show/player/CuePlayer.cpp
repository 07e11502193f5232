#include "CuePlayer.h"

#include <cstring>

void dxCuePlayer::Start(const CueSlots* cueList) {
    m_cueList = cueList;
    m_nextSlot = 0;
    m_fadeTime = 0;
    m_holdTime = 0;
    m_elapsed = 0;
    m_finalStep = false;
    m_current.fill(0);
    m_previous.fill(0);
}

void dxCuePlayer::LoadNextStep() {
    int slot = static_cast<int>(m_nextSlot);
    StepTime fade = m_cueList->GetFade(slot);
    StepTime duration = m_cueList->GetDuration(slot);
    m_fadeTime = static_cast<std::uint32_t>(fade);
    // A negative duration would hold the step for about 50 days: hold it for
    // its crossfade plus one frame, so its last frame shows its full levels,
    // and end there.
    m_finalStep = duration < 0;
    m_holdTime = m_finalStep ? static_cast<std::uint32_t>(fade < 0 ? 0 : fade) + kPlayerFrameMs
                             : static_cast<std::uint32_t>(duration);
    m_previous = m_current;
    m_current = *m_cueList->GetLevels(slot);
    ++m_nextSlot;
    m_elapsed = 0;
}

bool dxCuePlayer::IsFading() const {
    return m_elapsed < m_fadeTime && m_fadeTime != 0;
}

void dxCuePlayer::Mix(DmxLevels& out) const {
    if (!IsFading()) {
        out = m_current;
        return;
    }
    const auto weight = static_cast<std::uint16_t>(((0xFFFFFFFFu / m_fadeTime) * m_elapsed) >> 24);
    const auto rest = static_cast<std::uint16_t>(256 - weight);
    // Both products together stay below 2^16, so the compiler can run the
    // blend in 16-bit vector lanes; a local result keeps it from having to
    // allow for out being one of the inputs.
    std::uint8_t mixed[kChannelCount];
    for (int i = 0; i < kChannelCount; ++i)
        mixed[i] = static_cast<std::uint8_t>(
            static_cast<std::uint16_t>(m_current[i] * weight + m_previous[i] * rest) >> 8);
    std::memcpy(out.data(), mixed, kChannelCount);
}

bool dxCuePlayer::Next(std::uint32_t dt, DmxLevels& out) {
    if (!m_cueList)
        return false;
    m_elapsed += dt;
    if (m_elapsed >= m_holdTime) {
        if (m_finalStep || m_cueList->GetFade(static_cast<int>(m_nextSlot)) == kNoTime) {
            Start(nullptr);
            return false;
        }
        LoadNextStep();
    }
    Mix(out);
    return true;
}

std::uint32_t dxCuePlayer::SkipRepeats(std::uint32_t dt) {
    // Once a step's crossfade is over its levels stay until the next step
    // is loaded, at the first step that reaches the hold time.
    if (!m_cueList || IsFading() || dt == 0 || m_elapsed >= m_holdTime)
        return 0;
    const std::uint32_t repeats = (m_holdTime - m_elapsed - 1) / dt;
    m_elapsed += repeats * dt;
    return repeats;
}
