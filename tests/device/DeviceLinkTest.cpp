// The device link through real libusb against the emulated controller:
// connecting, the image transfers, live DMX, and what faults, time-outs and
// unplugging do to it.

#include "ControllerEmulator.h"
#include "LibUsbApi.h"
#include "UmockdevPreload.h"
#include "UsbDevice.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint16_t kVendor = dxUsbDevice::kVendorId;
constexpr std::uint16_t kProduct = dxUsbDevice::kProductId;

long MillisecondsSince(Clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

std::unique_ptr<ShowImage> Pattern(std::uint8_t seed) {
    auto image = std::make_unique<ShowImage>();
    // The multiplier alone would repeat every 256 bytes. Adding i / 256 makes each 256-byte block
    // differ from the others, so swapped or repeated blocks show up: with seed 1, block 0 starts
    // with 1 and block 1 with 2.
    for (std::size_t i = 0; i < image->size(); ++i)
        (*image)[i] = static_cast<std::uint8_t>(i * 31 + i / 256 + seed);
    return image;
}

// Each test gets its own testbed and its own libusb context, made in that
// order so libusb enumerates the testbed.
class DeviceLinkTest : public ::testing::Test {
protected:
    // Destruction runs the other way round: the device goes first, then the libusb context it was
    // built on, and the testbed last.
    ControllerEmulator emulator;
    dxLibUsbApi usb;
    dxUsbDevice device{usb};

    // A plugged controller reaches libusb through a hot-plug event, a moment later.
    bool ConnectSoon() {
        // Polls for about two seconds, plus the time the attempts themselves take, before giving
        // up.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (device.Connect(kVendor, kProduct, 0) == ConnectResult::Connected)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    template <class F> auto Controller(F&& f) { return emulator.Access(std::forward<F>(f)); }
    void SetFault(EmulatedFault fault) {
        Controller([fault](ControllerModel& m) { m.SetFault(fault); });
    }
    int Count(std::uint16_t command) {
        return Controller([command](ControllerModel& m) { return m.CommandCount(command); });
    }
    int Exchange() {
        DmxLevels levels{}, reply{};
        // Gives the number of channels on success or a negative error code; the levels themselves
        // are dropped.
        return device.ExchangeDmx(levels.data(), kChannelCount, reply.data());
    }
};

TEST_F(DeviceLinkTest, ConnectsAndIdentifiesTheController) {
    ASSERT_EQ(device.Connect(kVendor, kProduct, 0), ConnectResult::Connected);
    EXPECT_EQ(device.ImageBase(), ControllerEmulator::kDefaultImageBase);
    EXPECT_EQ(device.VersionText(), "RV860ZE emulator 1.0");
    EXPECT_EQ(device.OutPipe(), 0x02);
    EXPECT_EQ(device.InPipe(), 0x81);
    // A connect costs exactly one vendor request and one command 2; the refusal test below relies
    // on the same counters.
    EXPECT_EQ(Controller([](ControllerModel& m) { return m.VendorRequestCount(); }), 1);
    EXPECT_EQ(Count(2), 1);

    // Interface 0 is taken while this link holds it.
    dxUsbDevice second(usb);
    // Open has its own set of codes: -4 here means the interface is taken, while from ExchangeDmx
    // it means a short reply. Interface 1 gives -1, the same as a missing controller.
    EXPECT_EQ(second.Open(kVendor, kProduct, 0), -4);
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(second.Open(kVendor, kProduct, 1), -1);
    device.Close();
    EXPECT_EQ(second.Open(kVendor, kProduct, 0), 0);
}

TEST_F(DeviceLinkTest, WithoutControllerNothingOpens) {
    emulator.Unplug();
    // Made after the unplug, so this context never gets to list the controller.
    dxLibUsbApi fresh;
    dxUsbDevice link(fresh);
    EXPECT_EQ(link.Open(kVendor, kProduct, 0), -1);
    EXPECT_EQ(link.Connect(kVendor, kProduct, 0), ConnectResult::NotFound);
    EXPECT_FALSE(link.IsOpen());
}

TEST_F(DeviceLinkTest, ControllerRefusingTheVendorRequestIsNotConnected) {
    Controller([](ControllerModel& m) { m.RefuseVendorRequest(true); });
    EXPECT_EQ(device.Connect(kVendor, kProduct, 0), ConnectResult::NoAnswer);
    EXPECT_FALSE(device.IsOpen());
    // The refusal ends the connect before command 2 goes out, and the link is closed again.
    EXPECT_EQ(Count(2), 0);
}

TEST_F(DeviceLinkTest, WholeImageGoesOutAndComesBack) {
    ASSERT_EQ(device.Connect(kVendor, kProduct, 0), ConnectResult::Connected);
    auto image = Pattern(1);
    ASSERT_TRUE(device.WriteImage(image->data(), kImageSize));
    EXPECT_EQ(Controller([](ControllerModel& m) { return m.Memory(); }), *image);
    // One command 5 for each 256-byte block, then a single command 7 to end the write. Reading
    // takes one command 6 per block.
    EXPECT_EQ(Count(5), 256);
    EXPECT_EQ(Count(7), 1);

    // A different seed from the image just written, so a read that returned the earlier data would
    // not pass.
    auto stored = Pattern(2);
    Controller([&](ControllerModel& m) { m.Memory() = *stored; });
    auto back = std::make_unique<ShowImage>();
    ASSERT_TRUE(device.ReadImage(back->data(), kImageSize));
    EXPECT_EQ(*back, *stored);
    EXPECT_EQ(Count(6), 256);
}

TEST_F(DeviceLinkTest, LiveLevelsGoBothWays) {
    ASSERT_EQ(device.Connect(kVendor, kProduct, 0), ConnectResult::Connected);
    DmxLevels output{}, sent{}, reply{};
    for (int i = 0; i < kChannelCount; ++i) {
        // The two ramps differ on every channel, for instance 255 against 0 on channel 0 and 128
        // against 127 on channel 127. A reply that merely echoed the sent levels would fail.
        output[i] = static_cast<std::uint8_t>(255 - i);
        sent[i] = static_cast<std::uint8_t>(i);
    }
    Controller([&](ControllerModel& m) { m.OutputLevels() = output; });
    EXPECT_EQ(device.ExchangeDmx(sent.data(), kChannelCount, reply.data()), kChannelCount);
    EXPECT_EQ(reply, output);
    EXPECT_EQ(Controller([](ControllerModel& m) { return m.ReceivedLevels(); }), sent);

    // Channel 7 was 248 before, so 77 shows that ReadDmx fetches fresh levels instead of repeating
    // the last reply.
    output[7] = 77;
    Controller([&](ControllerModel& m) { m.OutputLevels() = output; });
    EXPECT_EQ(device.ReadDmx(reply.data()), kChannelCount);
    EXPECT_EQ(reply[7], 77);
}

TEST_F(DeviceLinkTest, MalformedRepliesGiveTheirCodesAndTheLinkGoesOn) {
    const std::pair<EmulatedFault, int> faults[] = {
        {EmulatedFault::WrongCommand, -1},
        {EmulatedFault::ShortReply, -4},
        {EmulatedFault::LengthMismatch, -5},
    };
    ASSERT_EQ(device.Connect(kVendor, kProduct, 0), ConnectResult::Connected);
    for (auto [fault, code] : faults) {
        SetFault(fault);
        EXPECT_EQ(Exchange(), code);
        SetFault(EmulatedFault::None);
        // A healthy exchange after every fault shows that nothing left over from the bad reply is
        // taken for the next answer.
        EXPECT_EQ(Exchange(), kChannelCount);
    }
}

TEST_F(DeviceLinkTest, UnansweredRequestTimesOutAfterASecondThenTheLinkRecovers) {
    ASSERT_EQ(device.Connect(kVendor, kProduct, 0), ConnectResult::Connected);
    SetFault(EmulatedFault::NoAnswer);
    Clock::time_point start = Clock::now();
    EXPECT_EQ(Exchange(), -3);
    long waited = MillisecondsSince(start);
    // The lower bound leaves a little room below the one-second time-out for timer tolerance; the
    // upper one is wide to allow for a slow machine.
    EXPECT_GE(waited, 950);
    EXPECT_LT(waited, 3000);
    SetFault(EmulatedFault::None);
    EXPECT_EQ(Exchange(), kChannelCount);
}

TEST_F(DeviceLinkTest, TransfersFailingAtBlockKStopThere) {
    ASSERT_EQ(device.Connect(kVendor, kProduct, 0), ConnectResult::Connected);
    // Blocks count from 0, so ten succeed and the eleventh fails: 11 commands are sent and the
    // closing command 7 is not.
    Controller([](ControllerModel& m) { m.SetBlockFault(10, EmulatedFault::LengthMismatch); });
    auto image = Pattern(3);
    EXPECT_FALSE(device.WriteImage(image->data(), kImageSize));
    EXPECT_EQ(Count(5), 11);
    EXPECT_EQ(Count(7), 0);
    auto memory = Controller([](ControllerModel& m) { return m.Memory(); });
    EXPECT_TRUE(std::equal(image->begin(), image->begin() + 10 * 256, memory.begin()));
    // The failed block left the emulator's memory at 0xFF. Pattern(3) would have put 13 there.
    EXPECT_EQ(memory[10 * 256], 0xFF);

    auto back = std::make_unique<ShowImage>();
    // A filler to recognise untouched bytes: the block that failed must not reach the caller's
    // buffer.
    back->fill(0xEE);
    EXPECT_FALSE(device.ReadImage(back->data(), kImageSize));
    EXPECT_EQ(Count(6), 11);
    EXPECT_EQ((*back)[10 * 256], 0xEE);
}

TEST_F(DeviceLinkTest, UnplugFailsTransfersAtOnceAndReplugReconnects) {
    ASSERT_EQ(device.Connect(kVendor, kProduct, 0), ConnectResult::Connected);
    emulator.Unplug();
    Clock::time_point start = Clock::now();
    int result = Exchange();
    // Either code will do. What counts is the limit below, which shows that the exchange failed at
    // once instead of waiting out its second.
    EXPECT_TRUE(result == -2 || result == -3) << result;
    EXPECT_LT(MillisecondsSince(start), 500);
    device.Close();
    EXPECT_EQ(device.Connect(kVendor, kProduct, 0), ConnectResult::NotFound);

    emulator.Plug();
    // The new plug event takes a moment to reach libusb, so a single Connect could come too early.
    ASSERT_TRUE(ConnectSoon());
    EXPECT_EQ(Exchange(), kChannelCount);
}

TEST_F(DeviceLinkTest, UnplugEndsAReadInFlight) {
    ASSERT_EQ(device.Connect(kVendor, kProduct, 0), ConnectResult::Connected);
    SetFault(EmulatedFault::NoAnswer);
    int result = 0;
    Clock::time_point start = Clock::now();
    std::thread exchange([&] { result = Exchange(); });
    // Gives the thread time to send its request and block in the read, which the NoAnswer fault
    // keeps waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    emulator.Unplug();
    // The join has to come before result is read, since the other thread writes it.
    exchange.join();
    EXPECT_EQ(result, -3);
    // A time-out would also give -3, but only after a second. Staying under 800 ms proves that the
    // unplug ended the read.
    EXPECT_LT(MillisecondsSince(start), 800);
}

} // namespace

int main(int argc, char** argv) {
    // Called while argv is still complete; InitGoogleTest removes the flags it recognises. The
    // test defined below main runs too, because tests register themselves before main starts.
    RunUnderUmockdevPreload(argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// A reply that comes only after the read timed out is drained before the
// next request, so each later exchange gets its own answer, not the one
// before it.
TEST(DeviceLinkLateReplyTest, LateReplyIsDrainedBeforeTheNextRequest) {
    ControllerEmulator emulator;
    dxLibUsbApi usb;
    dxUsbDevice device(usb);
    ASSERT_EQ(device.Connect(kVendor, kProduct, 0), ConnectResult::Connected);
    auto output = [&](std::uint8_t level) {
        emulator.Access([level](ControllerModel& m) { m.OutputLevels().fill(level); });
    };
    DmxLevels sent{}, reply{};
    // Marks the reply that will arrive late with 10, a level none of the later exchanges uses.
    output(10);
    emulator.Access([](ControllerModel& m) { m.SetFault(EmulatedFault::LateReply); });
    EXPECT_EQ(device.ExchangeDmx(sent.data(), kChannelCount, reply.data()), -3);
    emulator.Access([](ControllerModel& m) { m.SetFault(EmulatedFault::None); });
    // Without the draining, the first pass would get 10 instead of 20, and each later one the
    // level of the pass before.
    for (std::uint8_t level : {20, 30, 40}) {
        output(level);
        ASSERT_EQ(device.ExchangeDmx(sent.data(), kChannelCount, reply.data()), kChannelCount);
        EXPECT_EQ(reply[0], level);
        // Checking the last channel as well as the first catches a reply pieced together from an
        // old and a new one.
        EXPECT_EQ(reply[511], level);
    }
}
