// The link to one controller on USB: opening it, the raw pipe transfers, and
// the request/response command protocol on top of them.
//
// Every command is one frame written to the bulk OUT pipe and answered by
// exactly one frame read from the bulk IN pipe:
//   offset 0  u16  frame length (payload + 4)
//   offset 2  u16  command; a reply carries the command | 0x4000
//   offset 4       payload, at most 512 bytes
// All fields are little-endian. One command is outstanding at a time.
//
// Open result codes, step by step on libusb:
//    0  opened, interface 0 claimed, bulk pipes found and given their time-out
//   -1  vendor/product pair not supported; libusb unavailable; no such device at index
//   -2  the list of present USB devices could not be read
//   -3  the device could not be opened (AccessDenied() tells a permission refusal apart)
//   -4  interface 0 could not be claimed (another program holds it, or it went away)
//   -5  the device speed could not be queried
//   -6  alternate setting 0 of interface 0 could not be read from the active configuration
// After any failure the link is closed.
//
// Failures are codes or false, never messages; the caller decides what to say.
// The protocol allocates nothing: its frame buffers are members.
//
// After a reply that timed out or came garbled, the controller may still be
// sending it; the next transaction first drains such stale replies with a
// short bounded read, so that a late reply is never taken for the answer to
// the next request.
#pragma once

#include "UsbAccess.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// Why Connect failed, or that it did not.
enum class ConnectResult {
    Connected,
    NotFound,   // no controller attached (or USB unavailable)
    NoAccess,   // one is attached, but the system refuses to open it
    OpenFailed, // one is attached, but it could not be opened or claimed
    NoAnswer,   // it opened, but did not confirm the connection or identify itself
};

class dxUsbDevice {
public:
    static constexpr std::uint16_t kVendorId = 0x1781;
    static constexpr std::uint16_t kProductId = 0x0B42;
    static constexpr unsigned kPipeTimeoutMs = 1000;
    static constexpr int kMaxPayload = 512;
    static constexpr int kMaxFrame = kMaxPayload + 4;
    static constexpr int kBlockSize = 256;
    static constexpr std::uint16_t kReplyBit = 0x4000;

    // Open's results.
    enum OpenCode : int {
        kOpened = 0,
        kNotFound = -1,
        kListUnreadable = -2,
        kCannotOpen = -3,
        kCannotClaim = -4,
        kNoSpeed = -5,
        kNoSettings = -6,
    };

    // Transact's failures. A garbled reply (kBadFrame) is passing; the others
    // mean that the pipes themselves failed.
    enum TransactError : int {
        kBadFrame = -1, // payload over 512 bytes or missing; reply's command word wrong
        kWriteFailed = -2,
        kReadFailed = -3,
        kShortReply = -4,
        kLengthMismatch = -5,
    };
    static bool LostLink(int result) { return result <= kWriteFailed; }

    // How long a drain read waits for a stale reply, and how many it takes at most.
    static constexpr unsigned kDrainTimeoutMs = 20;
    static constexpr int kMaxDrainReads = 4;

    // Called after each block of an image transfer with the number of blocks
    // done; false stops the transfer there, as a failed block would.
    using BlockHook = std::function<bool(int blocksDone)>;

    enum Command : std::uint16_t {
        kQueryInfo = 0x0002,
        kWriteBlock = 0x0005,
        kReadBlock = 0x0006,
        kFinishWrite = 0x0007,
        kReadDmx = 0x0200,
        kExchangeDmx = 0x0300,
    };

    // On the process-wide libusb access.
    dxUsbDevice();
    explicit dxUsbDevice(UsbAccess& usb);
    ~dxUsbDevice();
    dxUsbDevice(const dxUsbDevice&) = delete;
    dxUsbDevice& operator=(const dxUsbDevice&) = delete;

    int Open(std::uint16_t vendorId, std::uint16_t productId, int index);
    void Close();
    bool IsOpen() const { return m_interfaceHandle != kNoHandle; }
    // The last Open found the controller but the system refused access to it.
    bool AccessDenied() const { return m_accessDenied; }

    // The code of the last Open.
    int LastOpenCode() const { return m_openCode; }

    // A vendor control request without data stage.
    bool VendorRequest(std::uint8_t request, std::uint16_t value);
    // length when all of it went out, else -1.
    int WritePipe(const std::uint8_t* buffer, int length);
    // Bytes received, at most length, or -1.
    int ReadPipe(std::uint8_t* buffer, int length);

    // Sends one request and reads its reply. Returns the payload bytes
    // delivered into reply (at most replyMax), or without reply the reply's
    // payload length; or a TransactError. A failed transaction leaves reply
    // untouched.
    int Transact(std::uint16_t command, int payloadLength, const std::uint8_t* payload,
                 std::uint8_t* reply, int replyMax);

    // Opens, sends vendor request 1 and queries the device information;
    // unless Connected, the link is closed.
    ConnectResult Connect(std::uint16_t vendorId, std::uint16_t productId, int index);
    // Command 2. A reply too short to hold the image base (under 28 payload
    // bytes) still succeeds and keeps the image base of the last connection.
    bool QueryInfo();

    // Live DMX levels: command 0x200, or 0x300 sending length levels first.
    int ReadDmx(std::uint8_t* levels);
    int ExchangeDmx(const std::uint8_t* levels, int length, std::uint8_t* reply);

    // The show memory from ImageBase() on, in 256-byte blocks. A write ends
    // with command 7; both stop at the first failed block, or where the
    // hook says so (a write then sends no command 7 either).
    bool WriteImage(const std::uint8_t* data, unsigned length, const BlockHook& hook = {});
    bool ReadImage(std::uint8_t* data, unsigned length, const BlockHook& hook = {});

    std::uint32_t ImageBase() const { return m_imageBase; }
    // The device information's version text, as far as the last reply held it.
    std::string VersionText() const;
    int OutPipe() const { return m_outPipe; }
    int InPipe() const { return m_inPipe; }

private:
    static constexpr int kInfoSize = 192;
    static constexpr int kImageBaseOffset = 24;
    static constexpr int kVersionOffset = 64;

    static constexpr int kBlockPayload = 4 + kBlockSize;

    void FindPipe(int endpointIndex);
    void DrainStaleReplies();
    void StoreBlockAddress(std::uint32_t address);

    UsbAccess& m_usb;
    int m_interfaceHandle = kNoHandle;
    int m_deviceHandle = kNoHandle;
    int m_outPipe = 0x02;
    int m_inPipe = 0x81;
    std::uint32_t m_imageBase = 0;
    bool m_accessDenied = false;
    int m_openCode = kNotFound;
    bool m_replyMayBeLate = false;

    std::array<std::uint8_t, kMaxFrame> m_frame{};
    std::array<std::uint8_t, kBlockPayload> m_block{};
    std::array<std::uint8_t, kInfoSize> m_info{};
    int m_infoLength = 0;
};
