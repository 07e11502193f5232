/*
 * Carries out the selection and level changes of a channel pane on two parallel arrays, one of
 * levels and one of flag bytes. Channel numbers from outside count from 1, while the arrays and
 * the private Select count from 0. Selection changes all pass through Select, except in
 * ClearLevels, and the level operations then act on whichever channels carry the selected flag.
 */
#include "ChannelState.h"

#include <algorithm>
#include <utility>

ChannelState::ChannelState() {
    m_levels.fill(0);
    m_channelFlags.fill(kRedrawFlag);
}

bool ChannelState::IsSelected(int channel) const {
    return channel >= 1 && channel <= kChannelCount &&
           (m_channelFlags[channel - 1] & kSelectedFlag);
}

void ChannelState::SetLevels(const DmxLevels& levels) {
    for (int i = 0; i < kChannelCount; ++i) {
        // Unchanged channels are not flagged, so only real differences are redrawn; the selection
        // stays as it is.
        if (m_levels[i] != levels[i]) {
            m_levels[i] = levels[i];
            m_channelFlags[i] |= kRedrawFlag;
        }
    }
}

void ChannelState::ClearLevels() {
    m_levels.fill(0);
    // Overwriting the whole flag byte also drops the selected flag.
    m_channelFlags.fill(kRedrawFlag);
}

// The index is not checked here, so callers must pass 0 to 511.
void ChannelState::Select(int index, bool selected) {
    m_channelFlags[index] =
        static_cast<std::uint8_t>((selected ? m_channelFlags[index] | kSelectedFlag
                                            : m_channelFlags[index] & ~kSelectedFlag) |
                                  kRedrawFlag);
}

void ChannelState::DeselectAll() {
    for (int i = 0; i < kChannelCount; ++i)
        Select(i, false);
}

void ChannelState::SelectChannel(int channel, int mode) {
    if (channel < 1 || channel > kChannelCount)
        return;
    int index = channel - 1;
    switch (mode) {
    case kToggleAdd:
    case kToggleOnly:
        // Clicking a selected channel removes just that one in both toggle modes; the other
        // selected channels stay selected.
        if (IsSelected(channel)) {
            Select(index, false);
            return;
        }
        // The old selection must go before the new channel is selected, or that channel would be
        // cleared with it.
        if (mode == kToggleOnly)
            DeselectAll();
        Select(index, true);
        break;
    case kOnlyOnDrag:
        // A drag that starts inside the selection moves all of it, as the
        // right drag does; elsewhere it starts a selection of its own.
        if (IsSelected(channel))
            break;
        DeselectAll();
        Select(index, true);
        break;
    case kAddOnDrag:
        Select(index, true);
        break;
    default:
        break;
    }
}

void ChannelState::AdjustSelected(int delta) {
    for (int i = 0; i < kChannelCount; ++i) {
        if (m_channelFlags[i] & kSelectedFlag) {
            // The sum is an int, so it cannot wrap before it is clamped. Each channel is limited
            // by itself: raising 250 and 100 by 20 gives 255 and 120.
            m_levels[i] = static_cast<std::uint8_t>(std::clamp(m_levels[i] + delta, 0, 255));
            m_channelFlags[i] |= kRedrawFlag;
        }
    }
}

void ChannelState::SetSelectedLevel(int value) {
    auto level = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
    for (int i = 0; i < kChannelCount; ++i) {
        if (m_channelFlags[i] & kSelectedFlag) {
            m_levels[i] = level;
            m_channelFlags[i] |= kRedrawFlag;
        }
    }
}

// Puts the caller's ends in order, so 10 and 3 become 3 and 10. A range that reaches outside is
// refused whole, not trimmed: 500 to 600 touches no channel.
bool ChannelState::ToRange(int& first, int& last) const {
    if (first > last)
        std::swap(first, last);
    return first >= 1 && last <= kChannelCount;
}

void ChannelState::SelectRange(int first, int last) {
    if (ToRange(first, last))
        for (int channel = first; channel <= last; ++channel)
            Select(channel - 1, true);
}

void ChannelState::DeselectRange(int first, int last) {
    if (ToRange(first, last))
        for (int channel = first; channel <= last; ++channel)
            Select(channel - 1, false);
}
