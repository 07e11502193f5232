// The device link against a scripted controller: opening, the transaction's
// checks and result codes, connecting, and the block transfers of the image.

#include "UsbDevice.h"

#include "ScriptedUsb.h"
#include "ThreadAllocations.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {

// MemoryController announces this base in its device information and subtracts it from block
// addresses.
constexpr std::uint32_t kBase = 0x00120000;

// Reads low byte first. The top byte is widened before the shift, because 0x80 or more shifted by
// 24 would overflow an int.
std::uint32_t Get32(const Bytes& bytes, std::size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// Puts the image base at offset 24 and the version text at 64, leaving the rest zero. Whatever
// lies beyond size is dropped, so a size of 27 cuts off the last byte of the base.
Bytes InfoPayload(std::uint32_t imageBase, const std::string& version, std::size_t size = 192) {
    Bytes payload(size, 0);
    for (int i = 0; i < 4 && 24 + i < static_cast<int>(size); ++i)
        payload[24 + i] = static_cast<std::uint8_t>(imageBase >> (8 * i));
    for (std::size_t i = 0; i < version.size() && 64 + i < size; ++i)
        payload[64 + i] = static_cast<std::uint8_t>(version[i]);
    return payload;
}

// A controller's show memory behind commands 2, 5, 6 and 7.
struct MemoryController {
    // Filled with 0, so that the 0xFF padding of a written block can be told from memory never
    // written.
    Bytes memory = Bytes(65536 + 256, 0);
    // Counts block commands from 0; the -1 never matches.
    int failAtBlock = -1; // this block command gets a wrong command word back
    int blockCommands = 0;
    // 4 bytes of address and 256 of data; a smaller number gives a short block reply.
    std::size_t readReplyPayload = 260;

    std::optional<Bytes> operator()(const Bytes& request) {
        std::uint16_t command = CommandOf(request);
        if (command == 2)
            return Reply(2, InfoPayload(kBase, "v1"));
        if (command != 5 && command != 6)
            return Reply(command);
        // The count moves on with each block command, the failing one included. The return comes
        // before the copy, so a failed write leaves memory unchanged.
        if (blockCommands++ == failAtBlock)
            return Reply(command ^ 1);
        std::size_t offset = Get32(request, 4) - kBase;
        if (command == 5) {
            std::copy(request.begin() + 8, request.end(), memory.begin() + offset);
            return Reply(command);
        }
        Bytes payload(request.begin() + 4, request.begin() + 8);
        payload.insert(payload.end(), memory.begin() + offset, memory.begin() + offset + 256);
        // Cuts the reply to the size the test asked for.
        payload.resize(readReplyPayload);
        return Reply(command, payload);
    }
};

class UsbDeviceTest : public ::testing::Test {
protected:
    ScriptedUsb usb;
    dxUsbDevice device{usb};

    void Open() { ASSERT_EQ(device.Open(0x1781, 0x0B42, 0), 0); }
    // The handler keeps its own copy of the reply, because callers pass temporaries.
    void Answer(const Bytes& reply) {
        usb.answer = [reply](const Bytes&) { return std::optional<Bytes>(reply); };
    }
    // Both counters have to be back at 0: the device closed and the interface released.
    void ExpectClosed() {
        EXPECT_FALSE(device.IsOpen());
        EXPECT_EQ(usb.openDevices, 0);
        EXPECT_EQ(usb.claims, 0);
    }
};

// Refused access and any other failure to open share code -3, so denied is what tells them apart.
struct OpenCase {
    const char* name;
    void (*setUp)(ScriptedUsb&);
    int code;
    bool denied;
    ConnectResult connect;
};

TEST_F(UsbDeviceTest, EachFailingOpenStepHasItsCodeAndLeavesNothingOpen) {
    const OpenCase cases[] = {
        {"no device", [](ScriptedUsb& u) { u.openResult = UsbOpenResult::NoDevice; }, -1, false,
         ConnectResult::NotFound},
        {"list", [](ScriptedUsb& u) { u.openResult = UsbOpenResult::ListUnreadable; }, -2, false,
         ConnectResult::OpenFailed},
        {"denied", [](ScriptedUsb& u) { u.openResult = UsbOpenResult::AccessDenied; }, -3, true,
         ConnectResult::NoAccess},
        {"open", [](ScriptedUsb& u) { u.openResult = UsbOpenResult::OpenFailed; }, -3, false,
         ConnectResult::OpenFailed},
        {"claim", [](ScriptedUsb& u) { u.initializes = false; }, -4, false,
         ConnectResult::OpenFailed},
        {"speed", [](ScriptedUsb& u) { u.knowsSpeed = false; }, -5, false,
         ConnectResult::OpenFailed},
        {"settings", [](ScriptedUsb& u) { u.readsSettings = false; }, -6, false,
         ConnectResult::OpenFailed},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new device, so no code or handle is carried over from the last
        // one.
        ScriptedUsb usb;
        dxUsbDevice device(usb);
        c.setUp(usb);
        EXPECT_EQ(device.Open(0x1781, 0x0B42, 0), c.code);
        EXPECT_EQ(device.AccessDenied(), c.denied);
        EXPECT_FALSE(device.IsOpen());
        EXPECT_EQ(usb.openDevices, 0);
        EXPECT_EQ(usb.claims, 0);
        // Connect goes through the same failing step again and turns it into a result for the
        // user, while LastOpenCode keeps the exact step.
        EXPECT_EQ(device.Connect(0x1781, 0x0B42, 0), c.connect);
        EXPECT_EQ(device.LastOpenCode(), c.code);
        // None of these steps may get as far as sending a frame.
        EXPECT_TRUE(usb.requests.empty());
    }
}

TEST_F(UsbDeviceTest, AnotherProductIsRefusedWithoutLooking) {
    EXPECT_EQ(device.Open(0x1781, 0x0B43, 0), -1);
    EXPECT_EQ(device.Open(0x1782, 0x0B42, 0), -1);
    // The identifiers are compared before the bus is touched, so not even one attempt to open is
    // counted.
    EXPECT_EQ(usb.openCalls, 0);
}

TEST_F(UsbDeviceTest, BulkPipesAreFoundInAnyOrderAndAllGetTheTimeOut) {
    usb.endpoints = {{UsbPipeType::Bulk, 0x04},
                     {UsbPipeType::Interrupt, 0x83},
                     {UsbPipeType::Bulk, 0x05}, // query fails: skipped
                     {UsbPipeType::Bulk, 0x86}};
    // Endpoint index 2 is 0x05, so 0x04 remains as the only readable pipe for output.
    usb.failingPipeQueries = {2};
    Open();
    EXPECT_EQ(device.OutPipe(), 0x04);
    EXPECT_EQ(device.InPipe(), 0x86);
    // The interrupt pipe 0x83 is not used and gets no time-out.
    EXPECT_EQ(usb.timeouts, (std::map<std::uint8_t, unsigned>{{0x04, 1000}, {0x86, 1000}}));
    device.Transact(0x200, 0, nullptr, nullptr, 0);
    EXPECT_EQ(usb.writePipes, std::set<std::uint8_t>{0x04});
    EXPECT_EQ(usb.readPipes, std::set<std::uint8_t>{0x86});

    // Reopening closes the stale handles first; without bulk endpoints the
    // pipes of the last connection stay.
    usb.endpoints = {{UsbPipeType::Interrupt, 0x81}};
    Open();
    EXPECT_EQ(usb.openDevices, 1);
    EXPECT_EQ(usb.claims, 1);
    EXPECT_EQ(device.OutPipe(), 0x04);
    EXPECT_EQ(device.InPipe(), 0x86);
    device.Close();
    // Closing twice must be harmless; releasing the handles again would take the counters below 0.
    device.Close();
    ExpectClosed();
}

TEST_F(UsbDeviceTest, VendorRequestNeedsAnOpenLink) {
    EXPECT_FALSE(device.VendorRequest(1, 0));
    Open();
    EXPECT_TRUE(device.VendorRequest(1, 0x1234));
    ASSERT_EQ(usb.controls.size(), 1u);
    const UsbSetup& setup = usb.controls[0];
    // In a USB setup packet 0x40 marks a vendor request to the device, sent from the host.
    EXPECT_EQ(setup.requestType, 0x40);
    EXPECT_EQ(setup.request, 1);
    EXPECT_EQ(setup.value, 0x1234);
    EXPECT_EQ(setup.index, 0);
    usb.controlFails = true;
    EXPECT_FALSE(device.VendorRequest(1, 0));
}

struct ReplyCase {
    const char* name;
    std::optional<Bytes> reply;
    int result;
};

// Changes the length word alone, so the frame contradicts its real size.
Bytes WithLengthField(Bytes frame, std::uint16_t length) {
    frame[0] = static_cast<std::uint8_t>(length);
    frame[1] = static_cast<std::uint8_t>(length >> 8);
    return frame;
}

TEST_F(UsbDeviceTest, TransactChecksTheReplyInOrder) {
    // The last case is wrong in both length and command and expects -5, which shows that the
    // length is checked first. The 513-byte payload makes a frame of 517 bytes, more than the read
    // accepts, so it fails as a read with -3.
    const ReplyCase cases[] = {
        {"payload", Reply(0x300, {1, 2, 3}), 3},
        {"empty payload", Reply(0x300), 0},
        {"full 516 bytes", Reply(0x300, Bytes(512, 9)), 512},
        {"read fails", std::nullopt, -3},
        {"over 516 bytes", Reply(0x300, Bytes(513, 9)), -3},
        {"three bytes", Bytes{4, 0, 0}, -4},
        {"nothing", Bytes{}, -4},
        {"wrong command", Reply(0x301, {1}), -1},
        {"request echoed", Frame(0x300, {1}), -1},
        {"length too small", WithLengthField(Reply(0x300, {1, 2}), 5), -5},
        {"length 520", WithLengthField(Reply(0x300, Bytes(512, 9)), 520), -5},
        {"wrong size and command", WithLengthField(Reply(0x301, {1}), 9), -5},
    };
    Open();
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        usb.answer = [&c](const Bytes&) { return c.reply; };
        // The 0xEE filling shows that a rejected reply leaves the caller's buffer as it was.
        Bytes reply(512, 0xEE);
        EXPECT_EQ(device.Transact(0x300, 2, Bytes{7, 8}.data(), reply.data(), 512), c.result);
        if (c.result < 0) {
            EXPECT_EQ(reply, Bytes(512, 0xEE));
        }
        // The request goes out the same each time, so a failure does not spoil the next
        // transaction.
        EXPECT_EQ(usb.requests.back(), Frame(0x300, {7, 8}));
    }
    // One read per transaction, and after each failure one drain read before
    // the next request, which found the pipe empty.
    auto failures = std::count_if(std::begin(cases), std::end(cases) - 1,
                                  [](const ReplyCase& c) { return c.result < 0; });
    // Twelve cases make twelve reads, and the eight failures among the first eleven add a drain
    // read each: 20. The last case fails too, but no request follows it.
    EXPECT_EQ(usb.reads, static_cast<int>(std::size(cases) + failures));
    // After all the drains the input pipe has its normal time-out again.
    EXPECT_EQ(usb.timeouts[0x81], 1000u);
}

TEST_F(UsbDeviceTest, RequestsThatCannotBeSentAreRefusedWithoutTransfer) {
    Open();
    // One byte more than the 512 a frame can carry.
    Bytes payload(513, 0);
    EXPECT_EQ(device.Transact(0x300, 513, payload.data(), nullptr, 0), -1);
    // A length without data is refused, and so is a negative length; in both cases nothing reaches
    // the pipe.
    EXPECT_EQ(device.Transact(0x300, 1, nullptr, nullptr, 0), -1);
    EXPECT_EQ(device.Transact(0x300, -1, payload.data(), nullptr, 0), -1);
    EXPECT_TRUE(usb.requests.empty());

    usb.writesFail = true;
    EXPECT_EQ(device.Transact(0x300, 512, payload.data(), nullptr, 0), -2);
    // After a failed write there is no reply to wait for.
    EXPECT_EQ(usb.reads, 0);
    device.Close();
    usb.writesFail = false;
    // Writing would work again here, so the -2 comes from the closed link.
    EXPECT_EQ(device.Transact(2, 0, nullptr, nullptr, 0), -2);
}

TEST_F(UsbDeviceTest, ReplyIsCutToReplyMax) {
    Open();
    Answer(Reply(0x200, {1, 2, 3, 4, 5, 6}));
    Bytes reply(8, 0xEE);
    // Four of the six bytes are copied and 4 is returned; the bytes behind them stay untouched.
    EXPECT_EQ(device.Transact(0x200, 0, nullptr, reply.data(), 4), 4);
    EXPECT_EQ(reply, (Bytes{1, 2, 3, 4, 0xEE, 0xEE, 0xEE, 0xEE}));
    // With no buffer nothing is cut, and the result is the full payload size of 6.
    EXPECT_EQ(device.Transact(0x200, 0, nullptr, nullptr, 4), 6);
    EXPECT_EQ(usb.requests.back(), Frame(0x200)); // a bare 4-byte frame
}

TEST_F(UsbDeviceTest, DmxCommandsCarryTheLevels) {
    Open();
    Answer(Reply(0x300, Bytes(100, 42)));
    Bytes levels(512), reply(512, 0);
    for (int i = 0; i < 512; ++i)
        levels[i] = static_cast<std::uint8_t>(i);
    // The result is the number of levels received, which may be smaller than the number sent. The
    // rest of the reply buffer keeps its zeros.
    EXPECT_EQ(device.ExchangeDmx(levels.data(), 512, reply.data()), 100);
    EXPECT_EQ(usb.requests.back(), Frame(0x300, levels));
    EXPECT_EQ(std::count(reply.begin(), reply.end(), 42), 100);
    EXPECT_EQ(reply[100], 0);

    Answer(Reply(0x200, Bytes(512, 7)));
    EXPECT_EQ(device.ReadDmx(reply.data()), 512);
    EXPECT_EQ(usb.requests.back(), Frame(0x200));
    EXPECT_EQ(reply, Bytes(512, 7));
}

// Answers every exchange from fixed storage, allocating nothing itself.
class LoopbackUsb final : public UsbAccess {
public:
    UsbOpenResult OpenDevice(std::uint16_t, std::uint16_t, int, int& handle) override {
        handle = 0;
        return UsbOpenResult::Opened;
    }
    void CloseDevice(int) override {}
    bool Initialize(int, int& handle) override {
        handle = 0;
        return true;
    }
    void Free(int) override {}
    bool QueryDeviceSpeed(int, int&) override { return true; }
    bool QueryInterfaceSettings(int, int& count) override {
        // No endpoints are offered, so Open looks for no pipes; the transfers below ignore the
        // pipe number.
        count = 0;
        return true;
    }
    bool QueryPipe(int, int, UsbPipe&) override { return false; }
    bool SetPipeTimeout(int, std::uint8_t, unsigned) override { return true; }
    bool WritePipe(int, std::uint8_t, const std::uint8_t* buffer, int length,
                   int& transferred) override {
        // The request itself becomes the reply: setting 0x40 in byte 3 turns 0x0300 into 0x4300,
        // and the length word already fits.
        std::copy(buffer, buffer + length, m_frame);
        m_frame[3] |= 0x40;
        m_length = transferred = length;
        return true;
    }
    bool ReadPipe(int, std::uint8_t, std::uint8_t* buffer, int, int& transferred) override {
        std::copy(m_frame, m_frame + m_length, buffer);
        transferred = m_length;
        return true;
    }
    bool ControlTransfer(int, const UsbSetup&) override { return true; }

private:
    // Filled by WritePipe before each reply is read; 516 is the 4-byte header with 512 levels.
    std::uint8_t m_frame[516];
    int m_length = 0;
};

TEST(UsbDeviceDmxTest, ExchangingLevelsAllocatesNothing) {
    LoopbackUsb usb;
    dxUsbDevice device(usb);
    ASSERT_EQ(device.Open(0x1781, 0x0B42, 0), 0);
    std::uint8_t levels[512] = {1, 2, 3};
    std::uint8_t reply[512] = {};
    // Taken after Open, so only the exchanges are measured.
    long before = ThreadAllocationCount();
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(device.ExchangeDmx(levels, 512, reply), 512);
    EXPECT_EQ(ThreadAllocationCount() - before, 0);
    // The third level came back, so the exchanges did carry the data.
    EXPECT_EQ(reply[2], 3);
}

TEST_F(UsbDeviceTest, ConnectOpensConfirmsAndIdentifies) {
    Answer(Reply(2, InfoPayload(kBase, "RV 2.07")));
    ASSERT_EQ(device.Connect(0x1781, 0x0B42, 0), ConnectResult::Connected);
    EXPECT_TRUE(device.IsOpen());
    // Connect makes one vendor request and sends one command 2; it reads no DMX levels itself.
    ASSERT_EQ(usb.controls.size(), 1u);
    EXPECT_EQ(usb.controls[0].request, 1);
    EXPECT_EQ(usb.requests, std::vector<Bytes>{Frame(2)});
    EXPECT_EQ(device.ImageBase(), kBase);
    EXPECT_EQ(device.VersionText(), "RV 2.07");
}

TEST_F(UsbDeviceTest, ControllerThatDoesNotConfirmIsClosed) {
    const std::pair<const char*, std::optional<Bytes>> infoReplies[] = {
        {"empty info", Reply(2)},
        {"error", Reply(3, InfoPayload(1, "x"))},
        {"no answer", std::nullopt},
    };
    for (const auto& [name, reply] : infoReplies) {
        SCOPED_TRACE(name);
        // The reply is captured under its own name because a structured binding cannot be captured
        // directly before C++20.
        usb.answer = [reply = reply](const Bytes&) { return reply; };
        // Opening succeeded here, so the result is NoAnswer and not one of the opening failures,
        // and the link has to be closed again.
        EXPECT_EQ(device.Connect(0x1781, 0x0B42, 0), ConnectResult::NoAnswer);
        ExpectClosed();
        // The error reply carries a base of 1, which must not be taken over.
        EXPECT_EQ(device.ImageBase(), 0u);
    }
    Answer(Reply(2, InfoPayload(kBase, "v")));
    // Now the information would be fine, but the vendor request fails, and that is enough to
    // refuse the controller.
    usb.controlFails = true;
    EXPECT_EQ(device.Connect(0x1781, 0x0B42, 0), ConnectResult::NoAnswer);
    ExpectClosed();
}

TEST_F(UsbDeviceTest, InfoTooShortForTheImageBaseKeepsTheLastOne) {
    Answer(Reply(2, InfoPayload(kBase, "v1")));
    ASSERT_EQ(device.Connect(0x1781, 0x0B42, 0), ConnectResult::Connected);
    // The base fills bytes 24 to 27, so 27 bytes are one too few and 28 are just enough.
    Answer(Reply(2, InfoPayload(0x99999999, "", 27)));
    EXPECT_TRUE(device.QueryInfo());
    EXPECT_EQ(device.ImageBase(), kBase);
    // The version text is replaced even though the base is kept.
    EXPECT_EQ(device.VersionText(), "");
    Answer(Reply(2, InfoPayload(0x5000, "", 28)));
    EXPECT_TRUE(device.QueryInfo());
    EXPECT_EQ(device.ImageBase(), 0x5000u);
}

class ImageTest : public UsbDeviceTest {
protected:
    MemoryController controller;

    // Connecting first lets the device learn the image base from the controller. The requests made
    // for it are cleared, so the tests count block commands from zero.
    void SetUp() override {
        usb.answer = [this](const Bytes& request) { return controller(request); };
        ASSERT_EQ(device.Connect(0x1781, 0x0B42, 0), ConnectResult::Connected);
        usb.requests.clear();
    }
    std::vector<std::uint16_t> Commands() const {
        std::vector<std::uint16_t> commands;
        for (const Bytes& request : usb.requests)
            commands.push_back(CommandOf(request));
        return commands;
    }
    // Adding the block number makes equal places in neighbouring blocks differ, so swapped blocks
    // would show: byte 0 holds 0, and byte 256 holds 1792 + 1, which wraps to 1.
    static Bytes Pattern(std::size_t size) {
        Bytes bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
        return bytes;
    }
};

TEST_F(ImageTest, WholeImageGoesOutInBlocksAndComesBack) {
    Bytes image = Pattern(65536);
    ASSERT_TRUE(device.WriteImage(image.data(), 65536));
    // 65536 bytes are 256 blocks of 256, and command 7 follows them.
    ASSERT_EQ(usb.requests.size(), 257u);
    for (int k = 0; k < 256; ++k) {
        // 4 bytes of header, 4 of address and 256 of data.
        ASSERT_EQ(usb.requests[k].size(), 264u);
        ASSERT_EQ(Get32(usb.requests[k], 4), kBase + 256 * k);
    }
    EXPECT_EQ(usb.requests.back(), Frame(7));
    EXPECT_TRUE(std::equal(image.begin(), image.end(), controller.memory.begin()));

    usb.requests.clear();
    Bytes back(65536, 0);
    ASSERT_TRUE(device.ReadImage(back.data(), 65536));
    EXPECT_EQ(back, image);
    // Reading has no finishing command, so there is one request less than for the write.
    ASSERT_EQ(usb.requests.size(), 256u);
    // A read request is as long as a write: the address is followed by 256 bytes of 0xFF. The last
    // address, 0x0012FF00, goes out as 00 FF 12 00.
    Bytes expected(260, 0xFF);
    for (int i = 0; i < 4; ++i)
        expected[i] = static_cast<std::uint8_t>((kBase + 256 * 255) >> (8 * i));
    EXPECT_EQ(usb.requests.back(), Frame(6, expected));
}

TEST_F(ImageTest, PartialLastBlockIsPaddedOnWriteAndCutOnRead) {
    Bytes data = Pattern(300);
    ASSERT_TRUE(device.WriteImage(data.data(), 300));
    EXPECT_EQ(Commands(), (std::vector<std::uint16_t>{5, 5, 7}));
    const Bytes& last = usb.requests[1];
    EXPECT_TRUE(std::equal(data.begin() + 256, data.end(), last.begin() + 8));
    // 300 bytes leave 44 for the second block, and 256 - 44 = 212 bytes of padding follow them.
    EXPECT_EQ(std::count(last.begin() + 8 + 44, last.end(), 0xFF), 212);

    // The buffer is longer than the 300 bytes asked for, so that writing the whole second block
    // into it would show.
    Bytes back(310, 0xEE);
    ASSERT_TRUE(device.ReadImage(back.data(), 300));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin()));
    EXPECT_EQ(back[300], 0xEE);
}

TEST_F(ImageTest, LengthZeroOnlyFinishesAWrite) {
    // With no length the pointer is not needed and may be null. Command 7 is still sent for a
    // write, while a read sends nothing.
    EXPECT_TRUE(device.WriteImage(nullptr, 0));
    EXPECT_EQ(Commands(), std::vector<std::uint16_t>{7});
    usb.requests.clear();
    EXPECT_TRUE(device.ReadImage(nullptr, 0));
    EXPECT_TRUE(usb.requests.empty());
}

TEST_F(ImageTest, ShortBlockReplyLeavesTheRestAtFF) {
    // The reply has its address and only 100 bytes of data.
    controller.readReplyPayload = 4 + 100;
    controller.memory.assign(controller.memory.size(), 0x11);
    Bytes back(512, 0);
    ASSERT_TRUE(device.ReadImage(back.data(), 512));
    // Each block gets 100 bytes of data and 156 of 0xFF. The second still starts at 256, so a
    // short reply does not shift what follows. The buffer began as zeros, so the 0xFF was put
    // there by the read.
    EXPECT_EQ(std::count(back.begin(), back.begin() + 100, 0x11), 100);
    EXPECT_EQ(std::count(back.begin() + 100, back.begin() + 256, 0xFF), 156);
    EXPECT_EQ(std::count(back.begin() + 256, back.begin() + 356, 0x11), 100);
}

TEST_F(ImageTest, FailureAtBlockKStopsThereWithoutFinishing) {
    Bytes image = Pattern(65536);
    controller.failAtBlock = 5;
    EXPECT_FALSE(device.WriteImage(image.data(), 65536));
    // Blocks count from 0, so failing at 5 means six requests, with no command 7 after them.
    EXPECT_EQ(Commands(), std::vector<std::uint16_t>(6, 5));
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 5 * 256, controller.memory.begin()));
    // The five blocks before the failure stay in the controller, and the refused one was not
    // stored.
    EXPECT_EQ(controller.memory[5 * 256], 0);

    usb.requests.clear();
    // The controller goes on counting over both transfers, so the count starts again for the read.
    controller.blockCommands = 0;
    controller.failAtBlock = 3;
    Bytes back(65536, 0xEE);
    EXPECT_FALSE(device.ReadImage(back.data(), 65536));
    EXPECT_EQ(Commands(), std::vector<std::uint16_t>(4, 6));
    // The failed block must leave its place in the caller's buffer unchanged.
    EXPECT_EQ(back[3 * 256], 0xEE);
}

} // namespace
