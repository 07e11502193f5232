/*
 * Drives KeypadCommand and ChannelState through their public calls and compares the outcome with
 * tables of expected selections and levels. Typed turns a short string into keys, ExecuteKeys
 * applies them to a state prepared as if by mouse, and Selected reads the result back as a list.
 * The preparation has to come first, because relative levels and replaced selections only show
 * against a known start. Channels count from 1 while m_levels and m_channelFlags are indexed from
 * 0, hence the channel - 1 in the checks.
 */
#include "KeypadCommand.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Keys as typed: digits, '+', '-', 't' (thru), '\'' (at), 'f' (full), 'F'
// (fixture).
KeypadCommand Typed(const std::string& keys) {
    KeypadCommand command;
    for (char key : keys) {
        // Digits go in as the values 0 to 9, not as character codes, so '7' becomes 7. The last
        // branch passes a character's own code, which is how '+', '-', 'f' and 'F' reach the
        // command.
        if (key >= '0' && key <= '9')
            command.PushKey(static_cast<std::int8_t>(key - '0'));
        else if (key == 't')
            command.PushKey(kKeyThru);
        else if (key == '\'')
            command.PushKey(kKeyAt);
        else
            command.PushKey(static_cast<std::int8_t>(key));
    }
    return command;
}

// Walks the channels upward, so the result is ascending whatever the order of selection; expected
// lists have to be ascending too.
std::vector<int> Selected(const ChannelState& state) {
    std::vector<int> channels;
    for (int channel = 1; channel <= kChannelCount; ++channel)
        if (state.IsSelected(channel))
            channels.push_back(channel);
    return channels;
}

// Both ends are included, and a first above last gives an empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> channels;
    for (int channel = first; channel <= last; ++channel)
        channels.push_back(channel);
    return channels;
}

struct KeypadCase {
    const char* keys;
    std::vector<int> selectedBefore; // by mouse, all at level 100
    std::vector<int> selectedAfter;
    int level; // of every channel selected after, -1: untouched (100)
};

// A command with a number replaces the old selection, even if the number is out of range and
// nothing ends up selected, as with 600. Without a number the old selection stays and takes the
// level. A backward range such as 512t510 covers the same channels as 510t512.
TEST(KeypadCommand, ExecutesSelectionAndLevels) {
    // Levels are typed in percent and cut down to whole steps of 255: '5 is 50%, 127.5, so 127,
    // and '75 is 191.25, so 191. A lone digit counts as tens, while 05 is 5%, 12.75, so 12. After
    // a sign the amount is relative: +2 is 20%, 51, which takes 100 to 151.
    const KeypadCase cases[] = {
        {"10t20'5", {}, Range(10, 20), 127},
        {"1t10'5", {300}, Range(1, 10), 127},
        {"'75", {3, 4}, {3, 4}, 191},
        {"'100", {3}, {3}, 255},
        {"'105", {3}, {3}, 25},
        {"'05", {3}, {3}, 12},
        {"'99", {3}, {3}, 252},
        {"'1000", {3}, {3}, 255},
        {"'+2", {3}, {3}, 151},
        {"'-2", {3}, {3}, 49},
        {"'+5+", {3}, {3}, 227},
        {"'-+3", {3}, {3}, 100}, // "-" then "+" ends the level part: lower by 0
        {"'", {3}, {3}, 0},
        {"5", {1, 2}, {5}, 0},
        {"5+7-6", {}, {5, 7}, 0},
        {"5+7t9-8'5", {}, {5, 7, 9}, 127},
        {"-3", {}, {3}, 0},
        {"600", {8}, {}, -1},
        {"5t0'5", {8}, {}, -1},
        {"600t1'5", {8}, {}, -1},
        {"99999999999999999999'5", {8}, {}, -1}, // never wraps into range
        {"1t99999999999999'5", {8}, {}, -1},
        {"512t510'f", {}, {510, 511, 512}, 255},
        {"f", {7}, {7}, 255},
        {"3't5", {}, {3}, 0},   // thru ends the level part
        {"3+'5", {}, {3}, 127}, // a group opened by plus but never given a number
    };
    for (const KeypadCase& c : cases) {
        ChannelState state;
        for (int channel : c.selectedBefore)
            state.SelectChannel(channel, kToggleAdd);
        // Writes the selected channels, so it must follow the selection. The 100 is the base for
        // the relative cases.
        state.SetSelectedLevel(100);
        Typed(c.keys).ExecuteKeys(state);
        EXPECT_EQ(Selected(state), c.selectedAfter) << c.keys;
        for (int channel : c.selectedAfter)
            EXPECT_EQ(state.m_levels[channel - 1], c.level == -1 ? 100 : c.level)
                << c.keys << " channel " << channel;
        // Channels dropped from the selection must not take the command's level: 8 stays at 100
        // after 5t0'5.
        for (int channel : c.selectedBefore) {
            if (!state.IsSelected(channel)) {
                EXPECT_EQ(state.m_levels[channel - 1], 100) << c.keys << " deselected keeps level";
            }
        }
    }
}

// Fixture 1 a dimmer on channel 1, 2 an RGBW par from 5, 3 one from 17;
// the patch has no fixture 4.
std::vector<int> PatchedFixture(int fixture) {
    switch (fixture) {
    case 1:
        return {1};
    case 2:
        return Range(5, 8);
    case 3:
        return Range(17, 20);
    default:
        return {};
    }
}

// Takes first by value, so the append leaves the caller's list alone. It does not sort: the lower
// channels must come first to match what Selected returns.
std::vector<int> Joined(std::vector<int> first, const std::vector<int>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// F is the fixture key: its group, and every group after it, counts
// fixtures, each standing for its intensity channels.
TEST(KeypadCommand, FixtureNumbersStandForTheirChannels) {
    // In 1+F3 the 1 belongs to a group before the key and stays a channel, while the 3 is a
    // fixture. F2t3-2 gathers 5-8 and 17-20, then takes 5-8 away again.
    const KeypadCase cases[] = {
        {"F3'5", {}, Range(17, 20), 127},
        {"3F'5", {}, Range(17, 20), 127}, // the key counts for the group it is typed in
        {"F1t2'f", {30}, Joined({1}, Range(5, 8)), 255},
        {"F2+3'5", {}, Joined(Range(5, 8), Range(17, 20)), 127},
        {"1+F3'5", {}, Joined({1}, Range(17, 20)), 127},
        {"F2t3-2'5", {}, Range(17, 20), 127},
        {"F4'5", {8}, {}, -1}, // a fixture the patch does not have
        {"F3t9'5", {}, Range(17, 20), 127},
        {"F'75", {3, 4}, {3, 4}, 191}, // no number: the selection takes the level
    };
    for (const KeypadCase& c : cases) {
        ChannelState state;
        for (int channel : c.selectedBefore)
            state.SelectChannel(channel, kToggleAdd);
        state.SetSelectedLevel(100);
        Typed(c.keys).ExecuteKeys(state, PatchedFixture);
        EXPECT_EQ(Selected(state), c.selectedAfter) << c.keys;
        for (int channel : c.selectedAfter)
            EXPECT_EQ(state.m_levels[channel - 1], c.level == -1 ? 100 : c.level)
                << c.keys << " channel " << channel;
    }

    // Without a lookup a fixture number finds no channels, yet it still replaces the selection, so
    // channel 3 is dropped.
    ChannelState withoutPatch;
    withoutPatch.SelectChannel(3, kToggleAdd);
    Typed("F3'5").ExecuteKeys(withoutPatch);
    EXPECT_EQ(Selected(withoutPatch), std::vector<int>{}) << "no patch, no fixture 3";
}

// 250 + 20 is 270 and stops at 255; 3 - 8 is -5 and stops at 0. Absolute levels are held to the
// same bounds.
TEST(KeypadCommand, RaisingAndLoweringStayInRange) {
    ChannelState state;
    state.SelectChannel(1, kToggleAdd);
    state.SetSelectedLevel(250);
    state.AdjustSelected(20);
    EXPECT_EQ(state.m_levels[0], 255);
    state.SetSelectedLevel(3);
    state.AdjustSelected(-8);
    EXPECT_EQ(state.m_levels[0], 0);
    state.SetSelectedLevel(-5);
    EXPECT_EQ(state.m_levels[0], 0);
    state.SetSelectedLevel(300);
    EXPECT_EQ(state.m_levels[0], 255);
}

TEST(KeypadCommand, TextAndTokenStore) {
    KeypadCommand command;
    EXPECT_EQ(command.KeysText(), "-");
    // Popping an empty command must leave it empty and still readable as "-".
    command.PopKey();
    EXPECT_EQ(command.KeysText(), "-");
    EXPECT_EQ(Typed("10t20'5").KeysText(), "10 -> 20 @ 5");
    EXPECT_EQ(Typed("1+2-3f").KeysText(), "1 + 2 - 3 Full ");
    EXPECT_EQ(Typed("F3'5").KeysText(), "F 3 @ 5");
    EXPECT_EQ(Typed("1+F2").KeysText(), "1 + F 2");

    command = Typed(std::string(128, '1'));
    command.PushKey(kKeyAt); // the 129th token is dropped
    EXPECT_EQ(command.KeyCount(), 128);
    EXPECT_EQ(command.KeysText(), std::string(128, '1'));
    // Removes one of the 128 stored digits. A count of 127 shows that the dropped token left no
    // trace.
    command.PopKey();
    EXPECT_EQ(command.KeyCount(), 127);

    // Executing keeps the command; an empty one does nothing.
    ChannelState state;
    Typed("5").ExecuteKeys(state);
    KeypadCommand five = Typed("5");
    // Executing 5 a second time keeps channel 5 selected rather than toggling it, so the 9 below
    // reaches index 4. The empty command must then leave that 9 in place.
    five.ExecuteKeys(state);
    EXPECT_EQ(five.KeysText(), "5");
    state.SetSelectedLevel(9);
    KeypadCommand().ExecuteKeys(state);
    EXPECT_EQ(state.m_levels[4], 9);
}

TEST(ChannelState, ClickAndDragSelection) {
    ChannelState state;
    for (int channel = 1; channel <= 10; ++channel)
        state.SelectChannel(channel, kToggleAdd);
    // A click outside the selection replaces all ten channels with the clicked one.
    state.SelectChannel(20, kToggleOnly);
    EXPECT_EQ(Selected(state), std::vector<int>{20});
    state.SelectChannel(20, kToggleOnly); // the only selected one: deselected
    EXPECT_EQ(Selected(state), std::vector<int>{});

    state.SelectChannel(4, kToggleAdd);
    state.SelectChannel(5, kAddOnDrag);
    state.SelectChannel(5, kAddOnDrag); // a drag never deselects
    EXPECT_EQ(Selected(state), (std::vector<int>{4, 5}));
    state.SelectChannel(4, kToggleAdd);
    EXPECT_EQ(Selected(state), std::vector<int>{5});
    // A drag that starts outside the selection replaces it, here 5 with 9.
    state.SelectChannel(9, kOnlyOnDrag);
    EXPECT_EQ(Selected(state), std::vector<int>{9});
    state.SelectChannel(10, kToggleAdd);
    state.SelectChannel(10, kOnlyOnDrag); // starts inside the selection: all of it moves
    EXPECT_EQ(Selected(state), (std::vector<int>{9, 10}));
    state.SelectChannel(11, kOnlyOnDrag);
    EXPECT_EQ(Selected(state), std::vector<int>{11});
    // Leaves 9 alone in the selection. The channels outside 1 to 512 and the unknown mode 7 that
    // follow must not disturb it.
    state.SelectChannel(9, kToggleOnly);
    for (int ignored : {0, 513, -1})
        state.SelectChannel(ignored, kOnlyOnDrag);
    state.SelectChannel(12, 7);
    EXPECT_EQ(Selected(state), std::vector<int>{9});
}

TEST(ChannelState, OperationsFlagWhatTheyWrite) {
    ChannelState state;
    // Clears the flags a new state starts with, so that the checks see what the calls below set.
    state.m_channelFlags.fill(0);
    DmxLevels levels{};
    levels[6] = 1;
    state.SetLevels(levels);
    state.SetLevels(levels); // unchanged: no new flag
    EXPECT_EQ(state.m_channelFlags[6], kRedrawFlag);
    EXPECT_EQ(state.m_channelFlags[5], 0);

    state.SelectChannel(3, kOnlyOnDrag);
    EXPECT_EQ(state.m_channelFlags[2], kRedrawFlag | kSelectedFlag);
    EXPECT_EQ(state.m_channelFlags[100], kRedrawFlag); // deselected, so redrawn

    // Clearing the levels drops the selection as well, so channel 3 loses kSelectedFlag and keeps
    // the redraw flag.
    state.ClearLevels();
    EXPECT_EQ(Selected(state), std::vector<int>{});
    EXPECT_EQ(state.m_levels[6], 0);
    EXPECT_EQ(state.m_channelFlags[2], kRedrawFlag);
}

} // namespace
