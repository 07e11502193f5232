/*
 * Collects key tokens and runs them as one command on a channel pane's state. ExecuteKeys makes
 * two passes: the channel part changes the selection group by group and returns the index where
 * the level part starts, and the level part then sets or shifts the levels of the selected
 * channels. A command that names no channel number leaves the selection alone, so its level goes
 * to the channels selected before.
 */
#include "KeypadCommand.h"

namespace {

// A digit token is its own value, so the arithmetic below uses it directly.
bool IsDigit(std::int8_t token) {
    return token >= 0 && token <= 9;
}

// Channel numbers stop growing once past the last channel, so a long run of
// digits never wraps back into the valid range.
int AppendDigit(int number, int digit) {
    // 512 followed by 3 gives 5123, and further digits leave it there; no number exceeds 5129.
    return number > kChannelCount ? number : number * 10 + digit;
}

enum class GroupMode { kReplace, kAdd, kRemove };

void ApplyRange(GroupMode mode, int first, int last, ChannelState& state) {
    if (mode == GroupMode::kRemove)
        state.DeselectRange(first, last);
    else
        state.SelectRange(first, last);
}

// A group of fixtures is the intensity channels of each; a number past the
// patch's last fixture stands for none.
void ApplyGroup(GroupMode mode, int number, int rangeEnd, ChannelState& state,
                const KeypadCommand::FixtureChannels* fixtures) {
    int last = rangeEnd != -1 ? rangeEnd : number;
    // Only the first group of a command can have this mode, so later groups build on what it
    // selected.
    if (mode == GroupMode::kReplace)
        state.DeselectRange(1, kChannelCount);
    if (!fixtures) {
        ApplyRange(mode, number, last, state);
        return;
    }
    // The lookup is tested before it is called; without one, a fixture group selects nothing. Each
    // channel goes through ApplyRange as a range of one, which ignores numbers outside 1 to 512.
    for (int fixture = number; *fixtures && fixture <= last; ++fixture)
        for (int channel : (*fixtures)(fixture))
            ApplyRange(mode, channel, channel, state);
}

} // namespace

void KeypadCommand::PushKey(std::int8_t token) {
    // Keys beyond the buffer's capacity are dropped, which keeps the count a valid bound for the
    // loops over m_keys.
    if (m_keyCount < kMaxKeys)
        m_keys[m_keyCount++] = token;
}

void KeypadCommand::PopKey() {
    if (m_keyCount > 0)
        --m_keyCount;
}

std::string KeypadCommand::KeysText() const {
    if (m_keyCount == 0)
        return "-";
    std::string text;
    for (int i = 0; i < m_keyCount; ++i) {
        std::int8_t token = m_keys[i];
        if (IsDigit(token))
            text += static_cast<char>('0' + token);
        else if (token == kKeyPlus)
            text += " + ";
        else if (token == kKeyMinus)
            text += " - ";
        else if (token == kKeyThru)
            text += " -> ";
        else if (token == kKeyAt)
            text += " @ ";
        else if (token == kKeyFull)
            text += " Full ";
        else if (token == kKeyFixture)
            text += "F ";
    }
    return text;
}

void KeypadCommand::ExecuteKeys(ChannelState& state, const FixtureChannels& fixtures) const {
    if (m_keyCount == 0)
        return;
    int levelPart = ExecuteChannelPart(state, fixtures);
    ExecuteLevelPart(levelPart, state);
}

// Selects the channels the command names and returns where its level part
// starts (m_keyCount when it has none). The fixture key counts for the
// group it is typed in and every group after it.
int KeypadCommand::ExecuteChannelPart(ChannelState& state, const FixtureChannels& fixtures) const {
    int number = 0;    // 0: no number yet
    int rangeEnd = -1; // -1: no range
    GroupMode mode = GroupMode::kReplace;
    const FixtureChannels* groupFixtures = nullptr; // null: the numbers are channels
    int i = 0;
    for (; i < m_keyCount; ++i) {
        std::int8_t token = m_keys[i];
        if (IsDigit(token)) {
            // The first number grows until the thru key is seen; after that the digits belong to
            // the end of the range.
            if (rangeEnd == -1)
                number = AppendDigit(number, token);
            else
                rangeEnd = AppendDigit(rangeEnd, token);
        } else if (token == kKeyThru) {
            // Zero instead of -1 marks the range as open. If no digit follows, the end stays 0 and
            // ToRange refuses the channel range.
            rangeEnd = 0;
        } else if (token == kKeyFixture) {
            groupFixtures = &fixtures;
        } else if (token == kKeyPlus || token == kKeyMinus) {
            // A sign before any number is skipped and leaves the mode alone, so "+ 5" still
            // replaces the selection.
            if (number != 0) {
                ApplyGroup(mode, number, rangeEnd, state, groupFixtures);
                number = 0;
                rangeEnd = -1;
                mode = token == kKeyPlus ? GroupMode::kAdd : GroupMode::kRemove;
            }
        } else if (token == kKeyAt) {
            // The at key is stepped over, while Full stays at the returned index because the level
            // part has to read it.
            ++i;
            break;
        } else if (token == kKeyFull) {
            break;
        }
    }
    // The last group has no plus or minus after it to trigger it, so it is applied here, before
    // any level is set.
    if (number != 0)
        ApplyGroup(mode, number, rangeEnd, state, groupFixtures);
    return i;
}

// Reads up to three digits as a percentage, with at most one sign that turns the level into a
// shift. The sign may stand before or after the digits.
void KeypadCommand::ExecuteLevelPart(int from, ChannelState& state) const {
    enum class Sign { kNone, kRaise, kLower };
    int percent = 0, digits = 0, firstDigit = -1, secondDigit = -1;
    Sign sign = Sign::kNone;
    for (int i = from; i < m_keyCount; ++i) {
        std::int8_t token = m_keys[i];
        if (IsDigit(token)) {
            if (digits == 0) {
                // The first digit counts as tens, so "5" alone means 50 percent and "5 5" means
                // 55.
                percent = 10 * token;
                firstDigit = token;
            } else if (digits == 1) {
                percent += token;
                secondDigit = token;
            } else if (digits == 2 && firstDigit == 1 && secondDigit == 0 && token == 0) {
                // A third digit matters only when it completes 100; any other is ignored.
                percent = 100;
            }
            ++digits;
        } else if (token == kKeyPlus || token == kKeyMinus) {
            if (sign != Sign::kNone)
                break;
            sign = token == kKeyPlus ? Sign::kRaise : Sign::kLower;
        } else if (token == kKeyFull) {
            // Full after a sign shifts by 255, which the clamping in AdjustSelected turns into
            // full or zero.
            percent = 100;
            break;
        } else {
            break; // thru or at
        }
    }
    // The division drops the fraction: 50 percent gives 127 and 10 percent gives 25.
    int value = percent * 255 / 100;
    if (sign == Sign::kNone)
        state.SetSelectedLevel(value);
    else
        state.AdjustSelected(sign == Sign::kRaise ? value : -value);
}
