// The frame's poll timer against the emulated controller: connecting, live
// DMX both ways, and losing and finding the controller again.

#include "CommandIds.h"
#include "DeviceFrameTest.h"
#include "ThreadAllocations.h"

#include <wx/aui/framemanager.h>

namespace {

using DevicePollingTest = DeviceFrameTest;

DmxLevels Ramp() {
    DmxLevels levels;
    for (int i = 0; i < kChannelCount; ++i)
        levels[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return levels;
}

TEST_F(DevicePollingTest, ConnectsAboutASecondAfterStart) {
    int vendorRequests = Controller([](ControllerModel& m) { return m.VendorRequestCount(); });
    int dmxReads = Count(0x200);
    EXPECT_EQ(DeviceStatus(), "No Device found");
    ASSERT_TRUE(WaitUntilConnected());
    // Not at once, and well before the five-second retry: the upper bound
    // leaves room for a slow first start under the sanitizers.
    long took = MillisecondsSince(m_started);
    EXPECT_GE(took, 950);
    EXPECT_LE(took, 4000);
    // Connect's request and the frame's own, then one plain DMX read.
    EXPECT_EQ(Controller([](ControllerModel& m) { return m.VendorRequestCount(); }),
              vendorRequests + 2);
    EXPECT_EQ(Count(0x200), dmxReads + 1);
}

TEST_F(DevicePollingTest, DeviceDmxPaneFollowsTheControllerOutput) {
    ASSERT_TRUE(WaitUntilConnected());
    for (const DmxLevels& output : {Ramp(), Levels(0), Levels(255)}) {
        Controller([&](ControllerModel& m) { m.OutputLevels() = output; });
        EXPECT_TRUE(PumpUntil([&] { return DevicePane()->GetLevels() == output; }));
    }
}

// Highest takes precedence channel by channel: channel 1 is higher on the
// controller, channel 2 in the editor.
TEST_F(DevicePollingTest, SendsTheEditorLevelsMergedWithTheLiveOnesWhenMergeIsOn) {
    DmxLevels own = Levels(0);
    own[0] = 10;
    own[1] = 150;
    EditorPane()->SetLevels(own);
    Controller([](ControllerModel& m) {
        m.OutputLevels()[0] = 200;
        m.OutputLevels()[1] = 20;
    });
    ASSERT_TRUE(WaitUntilConnected());
    auto received = [&](std::uint8_t first, std::uint8_t second) {
        return PumpUntil([&] {
            return Controller([&](ControllerModel& m) {
                return m.ReceivedLevels()[0] == first && m.ReceivedLevels()[1] == second;
            });
        });
    };
    EXPECT_TRUE(received(200, 150));
    ASSERT_TRUE(Command(kIdMergeDmx));
    EXPECT_TRUE(received(10, 150));
    ASSERT_TRUE(Command(kIdMergeDmx));
    EXPECT_TRUE(received(200, 150));
}

TEST_F(DevicePollingTest, GrabTakesTheLiveLevelsOnlyOnceAReplyArrived) {
    EditorPane()->SetLevels(Levels(9));
    Controller([](ControllerModel& m) { m.OutputLevels() = Ramp(); });
    ASSERT_TRUE(Command(kIdGrabDmx));
    EXPECT_EQ(EditorPane()->GetLevels(), Levels(9));

    ASSERT_TRUE(WaitUntilConnected());
    ASSERT_TRUE(PumpUntil([&] { return DevicePane()->GetLevels() == Ramp(); }));
    ASSERT_TRUE(Command(kIdGrabDmx));
    EXPECT_EQ(EditorPane()->GetLevels(), Ramp());
}

// Ticks are sent straight to the frame, so that only the handler is counted,
// not the toolkit's event loop around it. The exchanges themselves run on the
// session's worker; the session's tests count its allocations.
TEST_F(DevicePollingTest, LiveDmxTickAllocatesNothing) {
    ASSERT_TRUE(WaitUntilConnected());
    int exchanges = Count(0x300);
    long allocations = ThreadAllocationCount();
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(Tick(false));
    EXPECT_EQ(ThreadAllocationCount(), allocations);
    EXPECT_GE(Count(0x300), exchanges + 25);
}

TEST_F(DevicePollingTest, GarbledReplyNeitherDisconnectsNorUpdatesThePane) {
    ASSERT_TRUE(WaitUntilConnected());
    SetFault(EmulatedFault::WrongCommand);
    Controller([](ControllerModel& m) { m.OutputLevels() = Levels(77); });
    int exchanges = Count(0x300);
    Pump(400);
    EXPECT_GT(Count(0x300), exchanges + 3);
    EXPECT_EQ(DeviceStatus(), "Device Connected");
    EXPECT_EQ(DevicePane()->GetLevels(), Levels(0));

    SetFault(EmulatedFault::None);
    EXPECT_TRUE(PumpUntil([&] { return DevicePane()->GetLevels() == Levels(77); }));
}

// The controller goes while live DMX runs and comes back at once; the frame
// keeps the last levels and tries again only after five seconds.
TEST_F(DevicePollingTest, UnplugDuringLiveDmxRetriesFiveSecondsLater) {
    Controller([](ControllerModel& m) { m.OutputLevels() = Ramp(); });
    ASSERT_TRUE(WaitUntilConnected());
    ASSERT_TRUE(PumpUntil([&] { return DevicePane()->GetLevels() == Ramp(); }));

    Emulator().Unplug();
    ASSERT_TRUE(WaitForStatus("No Device", 500));
    Clock::time_point lost = Clock::now();
    Emulator().Plug();
    EXPECT_EQ(DevicePane()->GetLevels(), Ramp());

    ASSERT_TRUE(WaitForStatus("Device Connected", 9000));
    long took = MillisecondsSince(lost);
    EXPECT_GE(took, 4800);
    EXPECT_LE(took, 7500);
    Controller([](ControllerModel& m) { m.OutputLevels() = Levels(5); });
    EXPECT_TRUE(PumpUntil([&] { return DevicePane()->GetLevels() == Levels(5); }));
}

TEST_F(DevicePollingTest, ExchangeTimingOutLosesTheController) {
    ASSERT_TRUE(WaitUntilConnected());
    SetFault(EmulatedFault::NoAnswer);
    Clock::time_point silent = Clock::now();
    ASSERT_TRUE(WaitForStatus("No Device", 3000));
    EXPECT_GE(MillisecondsSince(silent), 900);
}

TEST_F(DevicePollingTest, ViewDmxShowsTheClosedPaneAgain) {
    wxAuiManager* manager = wxAuiManager::GetManager(m_frame);
    ASSERT_TRUE(manager);
    manager->GetPane(DevicePane()).Hide();
    manager->Update();
    ASSERT_FALSE(manager->GetPane(DevicePane()).IsShown());
    ASSERT_TRUE(Command(kIdViewDmx));
    EXPECT_TRUE(manager->GetPane(DevicePane()).IsShown());
    EXPECT_TRUE(PumpUntil([&] { return DevicePane()->IsShownOnScreen(); }));
}

} // namespace
