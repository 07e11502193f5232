// A console-style keypad command for the editor pane: channel numbers joined
// by plus (and), minus (except) and thru (range), then at and a level in
// tens of percent, or full. "1 0 thru 2 0 at 5" sets channels 10..20 to 50 %.
// After the fixture key the numbers of the command are the patch's fixture
// numbers, each standing for its intensity channels: "F 3 at 5" sets
// fixture 3's to 50 %.
#pragma once

#include "ChannelState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Token values; a digit token is the digit's value 0..9.
constexpr std::int8_t kKeyPlus = '+';
constexpr std::int8_t kKeyMinus = '-';
constexpr std::int8_t kKeyThru = '>';
constexpr std::int8_t kKeyAt = '@';
constexpr std::int8_t kKeyFull = 'f';
constexpr std::int8_t kKeyFixture = 'F';

class KeypadCommand {
public:
    static constexpr int kMaxKeys = 128;

    // A token past the 128th is dropped.
    void PushKey(std::int8_t token);
    void PopKey();
    void ClearKeys() { m_keyCount = 0; }
    int KeyCount() const { return m_keyCount; }

    // "-" while empty; otherwise the tokens as the user reads them: "10 -> 20 @ 5".
    std::string KeysText() const;

    // The DMX channels of fixture number (from 1) that a level for the
    // whole fixture goes to; none for a number the patch does not have.
    using FixtureChannels = std::function<std::vector<int>(int fixture)>;

    // Carries the command out on state; the command itself is kept.
    // Without fixtures, fixture numbers name no channels.
    void ExecuteKeys(ChannelState& state, const FixtureChannels& fixtures = {}) const;

private:
    int ExecuteChannelPart(ChannelState& state, const FixtureChannels& fixtures) const;
    void ExecuteLevelPart(int from, ChannelState& state) const;

    int m_keyCount = 0;
    std::array<std::int8_t, kMaxKeys> m_keys{};
};
