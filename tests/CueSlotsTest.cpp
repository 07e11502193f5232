/*
 * Checks the store behind a cuelist: what reads return for free and out-of-range slots, how the
 * next slot to fill is found, and what a registered observer is told. Slots run from 0 to 99; an
 * index outside that range reads as a free slot and writes nothing. A free slot has kNoTime for
 * both times and no levels.
 */
#include "CueSlots.h"

#include "TestLevels.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

TEST(CueSlots, NewListIsAllFree) {
    CueSlots slots;
    EXPECT_EQ(slots.NextFreeSlot(), 0);
    for (int slot : {-1, 0, 99, 100}) {
        EXPECT_EQ(slots.GetFade(slot), kNoTime);
        EXPECT_EQ(slots.GetDuration(slot), kNoTime);
        EXPECT_EQ(slots.GetLevels(slot), nullptr);
    }
    EXPECT_TRUE(CueSlots::IsFreeStep(slots.Step(0)));
}

TEST(CueSlots, PutDeleteAndNextFreeSlot) {
    CueSlots slots;
    for (int slot : {0, 1, 2})
        slots.PutStep(slot, 1000 * slot, 2000, Levels(static_cast<std::uint8_t>(slot)));
    slots.DeleteStep(1);
    EXPECT_EQ(slots.GetFade(1), kNoTime);
    EXPECT_TRUE(CueSlots::IsFreeStep(slots.Step(1)));
    // The next free slot is the one behind the highest used slot, so the gap left at 1 is not
    // offered.
    EXPECT_EQ(slots.NextFreeSlot(), 3);
    EXPECT_EQ(slots.GetFade(2), 2000);
    EXPECT_EQ((*slots.GetLevels(2))[511], 2);

    slots.PutStep(99, 0, 0, Levels(0));
    // With slot 99 used nothing lies behind it, hence -1, although slots 1 and 3 to 98 are free.
    EXPECT_EQ(slots.NextFreeSlot(), -1);
    slots.ClearSteps();
    EXPECT_EQ(slots.NextFreeSlot(), 0);
}

TEST(CueSlots, OutOfRangeSlotsChangeNothing) {
    CueSlots slots;
    slots.PutStep(-1, 0, 0, Levels(0));
    slots.PutStep(100, 0, 0, Levels(0));
    slots.DeleteStep(100);
    EXPECT_EQ(slots.NextFreeSlot(), 0);
}

struct Recorder : CueSlotsObserver {
    std::vector<std::pair<char, int>> events;
    void OnStepPut(int slot, const CueStep&) override { events.push_back({'p', slot}); }
    void OnStepDeleted(int slot) override { events.push_back({'d', slot}); }
};

TEST(CueSlots, ObserverSeesEveryChangeAndStaysWithItsList) {
    CueSlots slots;
    Recorder recorder;
    slots.SetObserver(&recorder);
    slots.PutStep(3, 0, 0, Levels(0));
    slots.DeleteStep(3);
    slots.PutStep(100, 0, 0, Levels(0));
    EXPECT_EQ(recorder.events, (std::vector<std::pair<char, int>>{{'p', 3}, {'d', 3}}));

    // Assigning another list's steps tells the observer of every slot.
    CueSlots other;
    other.PutStep(5, 100, 200, Levels(7));
    recorder.events.clear();
    slots = other;
    // One event per slot, free ones included; the assignment copies steps but keeps the target
    // list's own observer.
    EXPECT_EQ(recorder.events.size(), 100u);
    EXPECT_EQ(recorder.events[5], std::make_pair('p', 5));
    EXPECT_EQ(slots.GetDuration(5), 200);
}

} // namespace
