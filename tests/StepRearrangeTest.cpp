/*
 * Checks inserting, removing and moving steps by writing cuelists as short strings. Make turns a
 * string into a cuelist, the function under test changes it, and Text turns the result back into a
 * string to compare. Steps builds the loose steps to insert from the same notation. Refused
 * operations are checked to leave the cuelist as it was, and an observer counts the notifications
 * a removal sends.
 */
#include "StepRearrange.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A cuelist written as one letter per slot from slot 0: a letter is a step
// whose crossfade and levels carry it, '.' a free slot.
CueSlots Make(const std::string& text) {
    CueSlots cueList;
    for (std::size_t slot = 0; slot < text.size(); ++slot) {
        if (text[slot] == '.')
            continue;
        DmxLevels levels;
        levels.fill(static_cast<std::uint8_t>(text[slot]));
        // Fade, duration and levels all derive from the letter: 'A' is 65, so its step has a fade
        // of 65, a duration of 1065 and every channel at 65.
        cueList.PutStep(static_cast<int>(slot), text[slot], 1000 + text[slot], levels);
    }
    return cueList;
}

std::string Text(const CueSlots& cueList) {
    std::string text;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!cueList.IsUsed(slot)) {
            text += '.';
            continue;
        }
        // The fade gives the letter; duration and last channel must agree with it, so a step whose
        // parts were mixed up or only partly moved fails here.
        char label = static_cast<char>(cueList.GetFade(slot));
        EXPECT_EQ(cueList.GetDuration(slot), 1000 + label);
        EXPECT_EQ((*cueList.GetLevels(slot))[511], label);
        text += label;
    }
    // Trailing free slots are cut off. With no step at all the search gives npos, and adding 1
    // wraps to 0, which leaves an empty string.
    return text.substr(0, text.find_last_not_of('.') + 1);
}

std::vector<CueStep> Steps(const std::string& text) {
    CueSlots source = Make(text);
    std::vector<CueStep> steps;
    for (int slot : UsedSlots(source))
        steps.push_back(source.Step(slot));
    return steps;
}

// Counts what a cue list view would be told.
struct Changes : CueSlotsObserver {
    int puts = 0, deletes = 0;
    void OnStepPut(int, const CueStep&) override { ++puts; }
    void OnStepDeleted(int) override { ++deletes; }
};

} // namespace

// Position -1 and any position behind the last step both append directly after it, without leaving
// a gap: 40 on "ABC" puts x in slot 3.
TEST(StepRearrange, InsertMovesTheFollowingStepsDown) {
    struct Case {
        const char* before;
        int at;
        const char* steps;
        const char* after;
    } cases[] = {
        {"ABC", 1, "xy", "AxyBC"},
        {"ABC", 0, "x", "xABC"},
        {"ABC", -1, "x", "ABCx"},
        {"ABC", 3, "x", "ABCx"},
        {"ABC", 40, "x", "ABCx"},
        {"", -1, "xy", "xy"},
        // A gap moves down with the steps around it.
        {"A.C", 1, "x", "Ax.C"},
    };
    for (const Case& c : cases) {
        CueSlots cueList = Make(c.before);
        EXPECT_EQ(InsertSteps(cueList, c.at, Steps(c.steps)), RearrangeResult::Done);
        EXPECT_EQ(Text(cueList), c.after) << c.before << " at " << c.at;
    }
}

TEST(StepRearrange, InsertPastTheLastSlotIsRefusedAndChangesNothing) {
    // One slot stays free, so the first single insert just fits and the next has no room.
    std::string full(kSlotCount - 1, 'A');
    CueSlots cueList = Make(full);
    EXPECT_EQ(InsertSteps(cueList, 0, Steps("x")), RearrangeResult::Done);
    EXPECT_EQ(InsertSteps(cueList, 5, Steps("y")), RearrangeResult::TooManySteps);
    EXPECT_EQ(Text(cueList), "x" + full);

    cueList = Make(full);
    // Two steps with one free slot: neither is placed, rather than the one that would fit.
    EXPECT_EQ(InsertSteps(cueList, -1, Steps("xy")), RearrangeResult::TooManySteps);
    EXPECT_EQ(Text(cueList), full);
}

// Slot numbers refer to the list before the removal, in any order, and a repeated slot counts
// once. {0, 1, 2, 3, 4} therefore empties "ABCDE", although the steps shift up. Gaps that were
// there before stay: "AB.DE" without B is "A.DE".
TEST(StepRearrange, RemoveClosesTheGapBehindTheRemovedSteps) {
    struct Case {
        const char* before;
        std::vector<int> slots;
        const char* after;
    } cases[] = {
        {"ABCDE", {1}, "ACDE"}, {"ABCDE", {3, 1}, "ACE"}, {"ABCDE", {0, 1, 2, 3, 4}, ""},
        {"AB.DE", {1}, "A.DE"}, {"ABC", {2, 2}, "AB"},
    };
    for (const Case& c : cases) {
        CueSlots cueList = Make(c.before);
        EXPECT_EQ(RemoveSteps(cueList, c.slots), RearrangeResult::Done);
        EXPECT_EQ(Text(cueList), c.after) << c.before;
    }
    CueSlots cueList = Make("A.C");
    EXPECT_EQ(RemoveSteps(cueList, {1}), RearrangeResult::NoSuchStep);
    EXPECT_EQ(RemoveSteps(cueList, {}), RearrangeResult::NoSuchStep);
    EXPECT_EQ(Text(cueList), "A.C");
}

// Selected steps keep their order among themselves. Moving {1, 2} of "ABCDE" up gives "BCADE", as
// if B passed A first and C followed; taking C first would swap it with B instead.
TEST(StepRearrange, MoveTakesEachStepPastItsNeighbourAndTellsWhereTheyStand) {
    struct Case {
        const char* before;
        std::vector<int> slots;
        int by;
        const char* after;
        std::vector<int> moved;
    } cases[] = {
        {"ABCDE", {2}, -1, "ACBDE", {1}},
        {"ABCDE", {2}, +1, "ABDCE", {3}},
        {"ABCDE", {1, 2}, -1, "BCADE", {0, 1}},
        {"ABCDE", {1, 2}, +1, "ADBCE", {2, 3}},
        {"ABCDE", {3, 1}, -1, "BADCE", {0, 2}},
        {"ABCDE", {1, 3}, +1, "ACBED", {2, 4}},
        // Into a gap: the free slot changes places with the step.
        {"A.C", {2}, -1, "AC", {1}},
    };
    for (const Case& c : cases) {
        CueSlots cueList = Make(c.before);
        // MoveSteps overwrites the slots with the new positions, in ascending order even when
        // given as {3, 1}, so each case works on a copy.
        std::vector<int> slots = c.slots;
        EXPECT_EQ(MoveSteps(cueList, slots, c.by), RearrangeResult::Done);
        EXPECT_EQ(Text(cueList), c.after) << c.before << " by " << c.by;
        EXPECT_EQ(slots, c.moved) << c.before << " by " << c.by;
    }
}

TEST(StepRearrange, MoveRefusesAtTheEndsOfTheCueList) {
    CueSlots cueList = Make("ABC");
    std::vector<int> first = {0, 1}, last = {2}, free = {5};
    EXPECT_EQ(MoveSteps(cueList, first, -1), RearrangeResult::AtTheEnd);
    // The last used step cannot move down even though free slots follow it.
    EXPECT_EQ(MoveSteps(cueList, last, +1), RearrangeResult::AtTheEnd);
    EXPECT_EQ(MoveSteps(cueList, free, +1), RearrangeResult::NoSuchStep);
    EXPECT_EQ(Text(cueList), "ABC");
    EXPECT_EQ(first, (std::vector<int>{0, 1}));
}

TEST(StepRearrange, ViewsAreToldOfEverySlotThatChanged) {
    CueSlots cueList = Make("ABCD");
    Changes changes;
    cueList.SetObserver(&changes);
    ASSERT_EQ(RemoveSteps(cueList, {1}), RearrangeResult::Done);
    EXPECT_EQ(changes.deletes, 1);
    // C and D each move up a slot, which takes at least two puts, and old slot 3 is deleted;
    // further puts are tolerated.
    EXPECT_GE(changes.puts, 2);
    // Locals are destroyed in reverse order, so changes goes before cueList and has to be detached
    // first.
    cueList.SetObserver(nullptr);
}
