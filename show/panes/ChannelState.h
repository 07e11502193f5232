// The 512 levels of a channel pane with one flag byte per channel, and the
// selection and level operations the editor pane gives its gestures and
// keypad commands. Every operation flags each channel it writes for redraw.
#pragma once

#include "ShowTypes.h"

#include <array>
#include <cstdint>

constexpr std::uint8_t kRedrawFlag = 0x01;
constexpr std::uint8_t kSelectedFlag = 0x80;

// How a click or the start of a drag selects (SelectChannel's mode).
enum SelectMode : int {
    kToggleAdd = 0,  // click with Ctrl
    kToggleOnly = 1, // plain click
    kAddOnDrag = 2,  // drag start with Ctrl
    kOnlyOnDrag = 3, // plain drag start; keeps the selection when it starts inside it
};

class ChannelState {
public:
    ChannelState();

    bool IsSelected(int channel) const; // channel 1..512

    void SetLevels(const DmxLevels& levels);
    // All levels 0 and nothing selected.
    void ClearLevels();

    // channel is 1..512; others are ignored.
    void SelectChannel(int channel, int mode);
    void AdjustSelected(int delta);
    void SetSelectedLevel(int value);
    // Both ends in 1..512 (in either order), or nothing happens.
    void SelectRange(int first, int last);
    void DeselectRange(int first, int last);

    DmxLevels m_levels;
    std::array<std::uint8_t, kChannelCount> m_channelFlags;

private:
    void Select(int index, bool selected);
    void DeselectAll();
    bool ToRange(int& first, int& last) const;
};
