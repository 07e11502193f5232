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
    m_holdTime = m_finalStep ? static_cast<std::uint32_t>(fade < 0 ? 0 : fade) + 30
                             : static_cast<std::uint32_t>(duration);
    m_previous = m_current;
    m_current = *m_cueList->GetLevels(slot);
    ++m_nextSlot;
    m_elapsed = 0;
}

void dxCuePlayer::Mix(DmxLevels& out) const {
    if (m_elapsed < m_fadeTime && m_fadeTime != 0) {
        const std::uint32_t weight = ((0xFFFFFFFFu / m_fadeTime) * m_elapsed) >> 24;
        // Plain local arrays let the compiler run the blend in vector registers.
        std::uint8_t current[kChannelCount], previous[kChannelCount], mixed[kChannelCount];
        std::memcpy(current, m_current.data(), kChannelCount);
        std::memcpy(previous, m_previous.data(), kChannelCount);
        for (int i = 0; i < kChannelCount; ++i)
            mixed[i] = static_cast<std::uint8_t>(
                (current[i] * weight + previous[i] * (256 - weight)) >> 8);
        std::memcpy(out.data(), mixed, kChannelCount);
    } else {
        out = m_current;
    }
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
