// The device controller without the editor's window or the session's worker:
// a scripted controller on the USB seam, the session ticked by hand, the
// reports' work run when the test says so, and a window that only records.

#include "DeviceController.h"

#include "ScriptedUsb.h"
#include "TestLevels.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr std::uint32_t kBase = 0x00120000;
constexpr int kFirstAttemptTicks = 25; // 1000 ms of 40 ms ticks
constexpr int kRetryTicks = 125;       // 5000 ms

// Answers the requests of finding a controller and of live DMX.
std::optional<Bytes> Answer(const Bytes& request, const DmxLevels& output) {
    std::uint16_t command = CommandOf(request);
    if (command == 2) {
        Bytes info(192, 0);
        for (int i = 0; i < 4; ++i)
            info[24 + i] = static_cast<std::uint8_t>(kBase >> (8 * i));
        return Reply(2, info);
    }
    if (command == 0x200 || command == 0x300)
        return Reply(command, Bytes(output.begin(), output.end()));
    return Reply(command);
}

class RecordingWindow : public dxDeviceWindow {
public:
    void ShowDeviceStatus(DeviceStatus status) override { statuses.push_back(status); }
    void ShowLiveLevels(const DmxLevels& levels) override { live.push_back(levels); }
    const DmxLevels& LevelsToSend() const override { return editor; }
    void WaitForTransfer(const wxString& title, const std::function<void()>&) override {
        waits.push_back(title);
        if (whileWaiting)
            whileWaiting();
    }
    void ShowTransferProgress(int blocks) override { progress.push_back(blocks); }
    void EndTransferWait() override { ++endedWaits; }

    std::vector<DeviceStatus> statuses;
    std::vector<DmxLevels> live;
    DmxLevels editor{};
    std::vector<wxString> waits;
    std::function<void()> whileWaiting;
    std::vector<int> progress;
    int endedWaits = 0;
};

class DeviceControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        usb.answer = [this](const Bytes& request) { return Answer(request, output); };
    }

    // Ticks the session as its worker would, running the reports' work
    // after each tick; the ticks until the window was told something new.
    int TicksUntilStatus(int limit = 400) {
        std::size_t before = window.statuses.size();
        for (int tick = 1; tick <= limit; ++tick) {
            controller.Session().Tick();
            RunPosted();
            if (window.statuses.size() > before)
                return tick;
        }
        return 0;
    }
    void RunPosted() {
        std::vector<std::function<void()>> work;
        work.swap(posted);
        for (auto& item : work)
            item();
    }
    std::uint64_t TicksRequested() { return controller.Session().LastTickRequested(); }

    ScriptedUsb usb;
    DmxLevels output{};
    RecordingWindow window;
    std::vector<std::function<void()>> posted;
    dxDeviceController controller{window, usb,
                                  [this](std::function<void()> work) { posted.push_back(work); }};
};

} // namespace

// "No Access" stays until an attempt finds no controller at all; a lost
// controller's "No Device" stays while the attempts find none.
TEST_F(DeviceControllerTest, TheStatusFollowsTheLinkWithoutReadingItBack) {
    usb.openResult = UsbOpenResult::AccessDenied;
    EXPECT_EQ(TicksUntilStatus(), kFirstAttemptTicks);
    EXPECT_EQ(controller.Status(), DeviceStatus::kNoAccess);

    usb.openResult = UsbOpenResult::NoDevice;
    EXPECT_EQ(TicksUntilStatus(), kRetryTicks);
    EXPECT_EQ(controller.Status(), DeviceStatus::kNoDeviceFound);
    EXPECT_EQ(TicksUntilStatus(2 * kRetryTicks), 0);

    usb.openResult = UsbOpenResult::Opened;
    EXPECT_NE(TicksUntilStatus(), 0);
    EXPECT_EQ(controller.Status(), DeviceStatus::kConnected);
    EXPECT_TRUE(controller.IsConnected());

    usb.writesFail = true;
    EXPECT_NE(TicksUntilStatus(), 0);
    EXPECT_EQ(controller.Status(), DeviceStatus::kNoDevice);
    usb.writesFail = false;
    usb.openResult = UsbOpenResult::NoDevice;
    EXPECT_EQ(TicksUntilStatus(2 * kRetryTicks), 0);
    EXPECT_EQ(window.statuses,
              (std::vector<DeviceStatus>{DeviceStatus::kNoAccess, DeviceStatus::kNoDeviceFound,
                                         DeviceStatus::kConnected, DeviceStatus::kNoDevice}));
}

// Each poll hands the Editor pane's levels to the next exchange and the
// controller's from the last one to the window; Grab has them once a reply
// carried some.
TEST_F(DeviceControllerTest, PollsPassTheLevelsBothWays) {
    ASSERT_NE(TicksUntilStatus(), 0);
    DmxLevels grabbed;
    EXPECT_FALSE(controller.LiveLevels(grabbed));
    window.editor = Levels(7);
    output = Levels(9);
    controller.Poll();
    usb.requests.clear();
    controller.Session().Tick();
    ASSERT_FALSE(usb.requests.empty());
    const Bytes& sent = usb.requests.back();
    ASSERT_GE(sent.size(), 4u + kChannelCount);
    EXPECT_EQ(Bytes(sent.end() - kChannelCount, sent.end()), Bytes(kChannelCount, 7));

    controller.Poll();
    ASSERT_EQ(window.live.size(), 1u);
    EXPECT_EQ(window.live.back(), Levels(9));
    ASSERT_TRUE(controller.LiveLevels(grabbed));
    EXPECT_EQ(grabbed, Levels(9));
    controller.Poll();
    EXPECT_EQ(window.live.size(), 1u) << "no exchange since";

    EXPECT_TRUE(controller.IsMerging());
    controller.ToggleMerge();
    EXPECT_FALSE(controller.IsMerging());
}

// No tick is asked for from a transfer's start until the event after its
// handler; a transfer the handler starts next keeps them stopped although
// the first one's resumption comes late.
TEST_F(DeviceControllerTest, ATransferHoldsTheTicksUntilTheEventAfterIt) {
    ASSERT_NE(TicksUntilStatus(), 0);
    EXPECT_EQ(controller.RunTransfer("Import", false), SessionEvent::TransferFailed);
    EXPECT_TRUE(window.waits.empty());

    std::uint64_t ticks = 0;
    window.whileWaiting = [&] {
        EXPECT_EQ(controller.Transfer(), TransferState::kRunning);
        ticks = TicksRequested();
        controller.Poll();
        EXPECT_EQ(TicksRequested(), ticks);
        controller.OnReport({SessionEvent::Progress, 12});
        controller.OnReport({SessionEvent::TransferDone});
    };
    EXPECT_EQ(controller.RunTransfer("Backup", true), SessionEvent::TransferDone);
    EXPECT_EQ(window.progress, std::vector<int>{12});
    EXPECT_EQ(window.endedWaits, 1);
    EXPECT_EQ(controller.Transfer(), TransferState::kSettling);
    controller.Poll();
    EXPECT_EQ(TicksRequested(), ticks);

    window.whileWaiting = [&] {
        RunPosted(); // the backup's late resumption
        EXPECT_EQ(controller.Transfer(), TransferState::kRunning);
        controller.OnReport({SessionEvent::TransferCanceled});
    };
    EXPECT_EQ(controller.RunTransfer("Export", true), SessionEvent::TransferCanceled);
    controller.Poll();
    EXPECT_EQ(TicksRequested(), ticks);
    RunPosted();
    EXPECT_EQ(controller.Transfer(), TransferState::kNone);
    controller.Poll();
    EXPECT_EQ(TicksRequested(), ticks + 1);
    EXPECT_EQ(window.waits, (std::vector<wxString>{"Backup", "Export"}));
    controller.OnReport({SessionEvent::Progress, 3});
    EXPECT_EQ(window.progress, std::vector<int>{12}) << "no wait to show it in";
}
