#include "CueRowOrder.h"

#include "TestLevels.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Steps put ('+') and deleted ('-') in turn, and the rows they leave.
struct RowCase {
    std::vector<std::pair<char, int>> changes;
    std::vector<int> rows;
};

const RowCase kRowCases[] = {
    {{{'+', 0}, {'+', 1}, {'+', 2}}, {0, 1, 2}},
    // A new step goes to the row of its slot number, or to the end of a
    // shorter list: the rows keep the order of insertion.
    {{{'+', 5}, {'+', 2}}, {5, 2}},
    {{{'+', 4}, {'+', 99}, {'+', 0}}, {0, 4, 99}},
    {{{'+', 0}, {'+', 9}, {'-', 0}, {'+', 5}}, {9, 5}},
    // A step put into a used slot keeps its row; deleting a free slot
    // changes nothing.
    {{{'+', 3}, {'+', 1}, {'+', 3}, {'-', 7}}, {3, 1}},
};

TEST(CueRowOrder, RowsFollowInsertionNotSlotOrder) {
    for (const RowCase& c : kRowCases) {
        CueSlots slots;
        CueRowFollower follower(slots);
        std::string trace;
        for (auto [change, slot] : c.changes) {
            trace += change + std::to_string(slot) + " ";
            if (change == '+')
                slots.PutStep(slot, 0, 0, Levels(0));
            else
                slots.DeleteStep(slot);
        }
        EXPECT_EQ(follower.Slots(), c.rows) << trace;
    }
}

TEST(CueRowOrder, StartsInSlotOrderAndReportsRows) {
    CueSlots slots;
    for (int slot : {7, 2, 40})
        slots.PutStep(slot, 0, 0, Levels(0));
    CueRowOrder order(slots);
    EXPECT_EQ(order.Slots(), (std::vector<int>{2, 7, 40}));
    EXPECT_EQ(order.RowOf(40), 2);
    EXPECT_EQ(order.RowOf(3), -1);
    EXPECT_EQ(order.Put(3).row, 3);
    EXPECT_TRUE(order.Slots().back() == 3);
    CueRowOrder::PutRow again = order.Put(7);
    EXPECT_EQ(again.row, 1);
    EXPECT_FALSE(again.added);
    EXPECT_EQ(order.Remove(2), 0);
    EXPECT_EQ(order.Remove(2), -1);
}

// Undo puts rows back in a saved order; slots freed since are left out.
// Copying another cuelist over the slots goes slot by slot.
TEST(CueRowOrder, FollowerReordersAndSeesWholeListAssignments) {
    CueSlots slots;
    CueRowFollower follower(slots);
    for (int slot : {0, 1, 2})
        slots.PutStep(slot, 0, 0, Levels(0));
    slots.DeleteStep(1);
    follower.Reorder({2, 1, 0, 100});
    EXPECT_EQ(follower.Slots(), (std::vector<int>{2, 0}));

    CueSlots other;
    for (int slot : {1, 5})
        other.PutStep(slot, 0, 0, Levels(1));
    slots = other;
    EXPECT_EQ(follower.Slots(), (std::vector<int>{1, 5}));
}

TEST(CueRowOrder, FollowerLetsGoOfItsSlots) {
    CueSlots slots;
    { CueRowFollower follower(slots); }
    slots.PutStep(0, 0, 0, Levels(0)); // no observer left to call
    EXPECT_EQ(slots.GetFade(0), 0);
}

} // namespace
