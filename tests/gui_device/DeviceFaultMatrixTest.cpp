// Every way the controller can fail an import or an export, at the first, a
// middle and the last of its 256 blocks, and the ways it can fail live DMX
// that the polling tests leave out. Each must end with the right report, keep
// the editor's show when an import fails, and leave a link that works again:
// still connected after a garbled or silent block, found again after an
// unplug.

#include "CommandIds.h"
#include "DeviceFrameTest.h"
#include "UsbDevice.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>

const char* FaultName(EmulatedFault fault) {
    switch (fault) {
    case EmulatedFault::None:
        return "None";
    case EmulatedFault::NoAnswer:
        return "NoAnswer";
    case EmulatedFault::WrongCommand:
        return "WrongCommand";
    case EmulatedFault::ShortReply:
        return "ShortReply";
    case EmulatedFault::LengthMismatch:
        return "LengthMismatch";
    case EmulatedFault::Unplug:
        return "Unplug";
    case EmulatedFault::LateReply:
        return "LateReply";
    }
    return "?";
}

// For the test names that ctest lists; GoogleTest finds it next to the type.
void PrintTo(EmulatedFault fault, std::ostream* out) {
    *out << FaultName(fault);
}

namespace {

enum class Direction { Import, Export };

void PrintTo(Direction direction, std::ostream* out) {
    *out << (direction == Direction::Import ? "Import" : "Export");
}

// What one direction's handler says and sends.
struct TransferWords {
    int id;
    std::uint16_t blockCommand;
    std::uint16_t otherBlockCommand;
    const char* running;
    const char* errorCaption;
    const char* doneCaption;
    const char* doneMessage;
};

const TransferWords& WordsFor(Direction direction) {
    static const TransferWords words[] = {
        {kIdImport, 0x0006, 0x0005, "Import", "Import Error", "Import OK", "Import Done"},
        {kIdExport, 0x0005, 0x0006, "Export", "Export Error", "Export OK", "Export Done"},
    };
    return words[static_cast<int>(direction)];
}

constexpr std::uint8_t kUntouched = 0x11;
constexpr int kBlockSize = 256;
// A lost controller is looked for again 5 s later, on the 125th tick.
constexpr int kRetryTicks = 125;

// The message a transfer ends with, and the device status it came up under.
struct Report {
    wxString caption;
    wxString message;
    wxString status;
};

class ExpectReport : public wxExpectModalBase<wxMessageDialog, ExpectReport> {
public:
    ExpectReport(Report* report, wxStatusBar* statusBar)
        : m_report(report), m_statusBar(statusBar) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        m_report->caption = dialog->GetCaption();
        m_report->message = dialog->GetMessage();
        m_report->status = m_statusBar->GetStatusText(1);
        return wxID_OK;
    }

private:
    Report* m_report;
    wxStatusBar* m_statusBar;
};

class DeviceFaultMatrixTest : public DeviceFrameTest {
protected:
    // Connects at once rather than a second after start. The frame's own
    // timer then stays quiet for that second, while the transfer runs.
    void SetUp() override {
        DeviceFrameTest::SetUp();
        ASSERT_TRUE(WaitUntilOpenable());
        ASSERT_LE(TicksUntil([this] { return DeviceStatus() == "Device Connected"; }, 25), 25);
    }

    // Poll ticks sent straight to the frame, so that the seconds it waits
    // before a connection attempt pass at once. Returns how many ticks it
    // took until done(), or limit + 1.
    int TicksUntil(const std::function<bool()>& done, int limit) {
        for (int ticks = 1; ticks <= limit; ++ticks) {
            if (!Tick())
                ADD_FAILURE() << "the device session did not run tick " << ticks;
            if (done())
                return ticks;
        }
        return limit + 1;
    }

    // libusb learns of a plugged controller on a thread of its own; until
    // then a connection attempt would not find it. Waits without pumping
    // events, so that no poll tick runs meanwhile, once the session has
    // finished the ticks it was asked for.
    bool WaitUntilOpenable() {
        DeviceSession& session = m_frame->Session();
        if (!session.WaitForTick(session.LastTickRequested(), std::chrono::seconds(5)))
            return false;
        for (int i = 0; i < 300; ++i) {
            dxUsbDevice probe;
            if (probe.Open(dxUsbDevice::kVendorId, dxUsbDevice::kProductId, 0) == 0)
                return true;
            wxMilliSleep(10);
        }
        return false;
    }

    // Right after the loss was seen, the attempt comes on the 125th tick;
    // the slack allows for a timer tick that slipped in before.
    void ExpectToReconnectAfterFiveSeconds() {
        ASSERT_TRUE(WaitUntilOpenable());
        int exchanges = Count(0x300);
        int ticks =
            TicksUntil([this] { return DeviceStatus() == "Device Connected"; }, kRetryTicks);
        EXPECT_GE(ticks, kRetryTicks - 5);
        EXPECT_LE(ticks, kRetryTicks);
        EXPECT_EQ(Count(0x300), exchanges) << "exchanged DMX while not connected";
    }

    // An export shows its progress twice: as it keeps the controller's show
    // as a backup, then as it writes.
    void Transfer(int id, Report& report) {
        if (id == kIdExport) {
            wxTEST_DIALOG(ASSERT_TRUE(Command(id)), ExpectTransferProgress(),
                          ExpectTransferProgress(), ExpectReport(&report, m_frame->GetStatusBar()));
        } else {
            wxTEST_DIALOG(ASSERT_TRUE(Command(id)), ExpectTransferProgress(),
                          ExpectReport(&report, m_frame->GetStatusBar()));
        }
    }

    std::unique_ptr<ShowImage> ControllerMemory() {
        auto memory = std::make_unique<ShowImage>();
        Controller([&](ControllerModel& m) { *memory = m.Memory(); });
        return memory;
    }
};

class TransferFaultTest
    : public DeviceFaultMatrixTest,
      public ::testing::WithParamInterface<std::tuple<Direction, EmulatedFault, int>> {
protected:
    // The frame gets one show; the controller holds another one for an
    // import to find, or a fill that shows which blocks an export reached.
    void PrepareShows(Direction direction) {
        if (direction == Direction::Import) {
            Slots(3).PutStep(0, 0, 1000, Levels(40));
            Slots(3).PutStep(1, 500, -2, Levels(80));
            Slots(12).PutStep(7, -3, 300, Levels(120));
            auto other = FrameImage();
            Controller([&](ControllerModel& m) { m.Memory() = *other; });
            m_frame->Files().ResetShow();
        } else {
            Controller([](ControllerModel& m) { m.Memory().fill(kUntouched); });
        }
        for (int slot = 0; slot < 5; ++slot)
            Slots(0).PutStep(slot, 100 * slot, 2000, Levels(static_cast<std::uint8_t>(slot)));
        Slots(7).PutStep(0, -2, -3, Levels(200));
        Slots(29).PutStep(0, 0, 500, Levels(255));
    }
};

TEST_P(TransferFaultTest, FailsAtTheBlockAndLeavesALinkThatWorks) {
    auto [direction, fault, block] = GetParam();
    const TransferWords& words = WordsFor(direction);
    PrepareShows(direction);
    auto show = FrameImage();
    auto memory = ControllerMemory();
    // Only the transfer's own blocks fail: an export reads the controller's
    // show for its backup first.
    Controller([block = block, fault = fault, command = words.blockCommand](ControllerModel& m) {
        m.SetBlockFault(block, fault, command);
    });
    int sent = Count(words.blockCommand), other = Count(words.otherBlockCommand);
    int backupReads =
        direction == Direction::Export ? static_cast<int>(kImageSize) / kBlockSize : 0;
    int finished = Count(7);

    Report report;
    Transfer(words.id, report);
    EXPECT_EQ(report.caption, words.errorCaption);
    EXPECT_EQ(report.message, "Failed");
    EXPECT_EQ(report.status, words.running);
    EXPECT_EQ(DeviceStatus(), "Failed");
    EXPECT_EQ(Count(words.blockCommand), sent + block + 1);
    EXPECT_EQ(Count(words.otherBlockCommand), other + backupReads);
    EXPECT_EQ(Count(7), finished);
    EXPECT_EQ(*FrameImage(), *show);
    auto after = ControllerMemory();
    if (direction == Direction::Import) {
        EXPECT_EQ(*after, *memory);
    } else {
        auto reached = after->begin() + block * kBlockSize;
        EXPECT_TRUE(std::equal(after->begin(), reached, show->begin()));
        EXPECT_TRUE(
            std::all_of(reached, after->end(), [](std::uint8_t b) { return b == kUntouched; }));
    }

    Controller([](ControllerModel& m) { m.SetBlockFault(-1, EmulatedFault::None); });
    if (fault != EmulatedFault::Unplug) {
        // Still connected: live DMX goes on and the status keeps the failure.
        int exchanges = Count(0x300);
        EXPECT_TRUE(PumpUntil([&] { return Count(0x300) > exchanges + 2; }));
        EXPECT_EQ(DeviceStatus(), "Failed");
        return;
    }
    // The transfer does not close the link; the next exchange finds it gone.
    ASSERT_TRUE(WaitForStatus("No Device", 2000));
    Emulator().Plug();
    ExpectToReconnectAfterFiveSeconds();
    Report again;
    Transfer(words.id, again);
    EXPECT_EQ(again.caption, words.doneCaption);
    EXPECT_EQ(again.message, words.doneMessage);
    EXPECT_EQ(DeviceStatus(), "Device Connected");
    if (direction == Direction::Import)
        EXPECT_EQ(*FrameImage(), *memory);
    else
        EXPECT_EQ(*ControllerMemory(), *show);
}

std::string
TransferCaseName(const ::testing::TestParamInfo<std::tuple<Direction, EmulatedFault, int>>& info) {
    auto [direction, fault, block] = info.param;
    return ::testing::PrintToString(direction) + FaultName(fault) + "AtBlock" +
           std::to_string(block);
}

INSTANTIATE_TEST_SUITE_P(
    AtFirstMiddleAndLastBlock, TransferFaultTest,
    ::testing::Combine(::testing::Values(Direction::Import, Direction::Export),
                       ::testing::Values(EmulatedFault::NoAnswer, EmulatedFault::WrongCommand,
                                         EmulatedFault::ShortReply, EmulatedFault::LengthMismatch,
                                         EmulatedFault::Unplug),
                       ::testing::Values(0, 128, 255)),
    TransferCaseName);

// A silent controller, a garbled reply and pulling the plug between two
// exchanges are in the polling tests; here it goes in the middle of one.
class LiveDmxFaultTest : public DeviceFaultMatrixTest,
                         public ::testing::WithParamInterface<EmulatedFault> {};

TEST_P(LiveDmxFaultTest, LosesTheControllerAndFindsItAgain) {
    Controller([](ControllerModel& m) { m.OutputLevels() = Levels(33); });
    ASSERT_TRUE(PumpUntil([&] { return DevicePane()->GetLevels() == Levels(33); }));

    Controller([](ControllerModel& m) { m.OutputLevels() = Levels(77); });
    SetFault(GetParam());
    ASSERT_TRUE(WaitForStatus("No Device", 1000));
    EXPECT_EQ(DevicePane()->GetLevels(), Levels(33));

    SetFault(EmulatedFault::None);
    Emulator().Plug();
    ExpectToReconnectAfterFiveSeconds();
    // Connecting reads the levels; the pane shows them from the next exchange
    // on, which the window takes over on the tick after it.
    EXPECT_EQ(DevicePane()->GetLevels(), Levels(33));
    EXPECT_EQ(TicksUntil([&] { return DevicePane()->GetLevels() == Levels(77); }, 2), 2);
}

INSTANTIATE_TEST_SUITE_P(Exchange, LiveDmxFaultTest,
                         ::testing::Values(EmulatedFault::ShortReply, EmulatedFault::LengthMismatch,
                                           EmulatedFault::Unplug),
                         [](const auto& info) { return FaultName(info.param); });

} // namespace
