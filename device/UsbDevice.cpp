/*
 * Speaks the controller's request-and-reply protocol over one bulk pipe in each direction. Connect
 * opens and claims the device, finds its pipes, sends the vendor request and reads the device
 * information, which may also set the base address for image transfers. After that, DMX levels and
 * image blocks go through Transact, which frames a request, reads one reply and checks it.
 * Requests and replies share one frame buffer, so only one exchange can run at a time. A failed
 * exchange is remembered, and the next one first clears out what may still arrive.
 */
#include "UsbDevice.h"

#include "LibUsbApi.h"
#include "LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint8_t kVendorRequestType = 0x40; // host to device, vendor, device recipient
constexpr std::uint8_t kConnectRequest = 1;

bool IsSupported(std::uint16_t vendorId, std::uint16_t productId) {
    return vendorId == dxUsbDevice::kVendorId && productId == dxUsbDevice::kProductId;
}

// Refused access and other open failures share one code here; Open keeps the difference in
// m_accessDenied, from which Connect makes NoAccess.
int CodeOf(UsbOpenResult result) {
    switch (result) {
    case UsbOpenResult::Opened:
        return dxUsbDevice::kOpened;
    case UsbOpenResult::NoDevice:
        return dxUsbDevice::kNotFound;
    case UsbOpenResult::ListUnreadable:
        return dxUsbDevice::kListUnreadable;
    case UsbOpenResult::AccessDenied:
    case UsbOpenResult::OpenFailed:
        return dxUsbDevice::kCannotOpen;
    }
    return dxUsbDevice::kCannotOpen;
}

} // namespace

dxUsbDevice::dxUsbDevice() : dxUsbDevice(dxLibUsbApi::Instance()) {}

dxUsbDevice::dxUsbDevice(UsbAccess& usb) : m_usb(usb) {}

dxUsbDevice::~dxUsbDevice() {
    Close();
}

// Any earlier link is closed first, and each failure after that leaves both handles at kNoHandle.
// The steps follow what USB needs: the interface must be claimed before its speed and endpoints
// can be asked for.
int dxUsbDevice::Open(std::uint16_t vendorId, std::uint16_t productId, int index) {
    Close();
    m_accessDenied = false;
    m_replyMayBeLate = false;
    // Other ids are turned away before USB is touched and look like a device that is not there.
    if (!IsSupported(vendorId, productId))
        return kNotFound;
    UsbOpenResult opened = m_usb.OpenDevice(vendorId, productId, index, m_deviceHandle);
    if (opened != UsbOpenResult::Opened) {
        m_deviceHandle = kNoHandle;
        m_accessDenied = opened == UsbOpenResult::AccessDenied;
        return CodeOf(opened);
    }
    if (!m_usb.Initialize(m_deviceHandle, m_interfaceHandle)) {
        // Keeps Close from freeing an interface that was never claimed; it then closes only the
        // device.
        m_interfaceHandle = kNoHandle;
        Close();
        return kCannotClaim;
    }
    int speed = 0;
    if (!m_usb.QueryDeviceSpeed(m_interfaceHandle, speed)) {
        Close();
        return kNoSpeed;
    }
    int endpointCount = 0;
    if (!m_usb.QueryInterfaceSettings(m_interfaceHandle, endpointCount)) {
        Close();
        return kNoSettings;
    }
    for (int i = 0; i < endpointCount; ++i)
        FindPipe(i);
    return kOpened;
}

// The last bulk endpoint of each direction wins; an interface without any
// keeps the pipes of the last connection.
void dxUsbDevice::FindPipe(int endpointIndex) {
    UsbPipe pipe{};
    if (!m_usb.QueryPipe(m_interfaceHandle, endpointIndex, pipe) || pipe.type != UsbPipeType::Bulk)
        return;
    // Bit 7 of the address gives the direction: 0x82 becomes the IN pipe, 0x02 the OUT pipe.
    if (pipe.id & 0x80)
        m_inPipe = pipe.id;
    else
        m_outPipe = pipe.id;
    m_usb.SetPipeTimeout(m_interfaceHandle, pipe.id, kPipeTimeoutMs);
}

// Frees the interface before the device it belongs to. Resetting both handles makes a second call
// do nothing, so Open, Connect and the destructor can call it in any state.
void dxUsbDevice::Close() {
    if (m_interfaceHandle != kNoHandle)
        m_usb.Free(m_interfaceHandle);
    if (m_deviceHandle != kNoHandle)
        m_usb.CloseDevice(m_deviceHandle);
    m_interfaceHandle = kNoHandle;
    m_deviceHandle = kNoHandle;
}

bool dxUsbDevice::VendorRequest(std::uint8_t request, std::uint16_t value) {
    if (m_interfaceHandle == kNoHandle)
        return false;
    return m_usb.ControlTransfer(m_interfaceHandle, {kVendorRequestType, request, value, 0});
}

int dxUsbDevice::WritePipe(const std::uint8_t* buffer, int length) {
    int transferred = 0;
    bool sent = m_usb.WritePipe(m_interfaceHandle, static_cast<std::uint8_t>(m_outPipe), buffer,
                                length, transferred);
    return sent ? length : -1;
}

// Returns the number of bytes received, which may be 0 for an empty transfer; only -1 means
// failure.
int dxUsbDevice::ReadPipe(std::uint8_t* buffer, int length) {
    int transferred = 0;
    bool received = m_usb.ReadPipe(m_interfaceHandle, static_cast<std::uint8_t>(m_inPipe), buffer,
                                   length, transferred);
    return received ? transferred : -1;
}

// Returns the number of reply bytes copied, or the whole payload length when reply is null; the
// codes for failure are negative, as callers test for. payload and reply may be the same buffer,
// because the request is copied into m_frame before the reply is copied out of it.
int dxUsbDevice::Transact(std::uint16_t command, int payloadLength, const std::uint8_t* payload,
                          std::uint8_t* reply, int replyMax) {
    if (payloadLength < 0 || payloadLength > kMaxPayload)
        return kBadFrame;
    if (payloadLength != 0 && !payload)
        return kBadFrame;
    // Otherwise a late reply to the previous request would be read as the answer to this one, and
    // after a repeated command it would even pass the checks below.
    if (m_replyMayBeLate)
        DrainStaleReplies();
    // The length word counts the 4 header bytes as well: a payload of 10 bytes gives 14, and 14
    // bytes are written.
    Put16(&m_frame[0], static_cast<std::uint16_t>(payloadLength + 4));
    Put16(&m_frame[2], command);
    if (payloadLength != 0)
        std::memcpy(&m_frame[4], payload, payloadLength);
    if (WritePipe(m_frame.data(), payloadLength + 4) < 0)
        return kWriteFailed;
    int received = ReadPipe(m_frame.data(), kMaxFrame);
    // From here on a failure may leave the controller's reply, or the rest
    // of it, on its way.
    m_replyMayBeLate = true;
    if (received < 0)
        return kReadFailed;
    if (received < 4)
        return kShortReply;
    // The length a reply states must equal the bytes that came, so a reply that was cut off or has
    // extra bytes is refused.
    if (Get16(&m_frame[0]) != received)
        return kLengthMismatch;
    // A reply repeats the request's command with kReplyBit set; anything else answers a different
    // request.
    if (Get16(&m_frame[2]) != (command | kReplyBit))
        return kBadFrame;
    m_replyMayBeLate = false;
    int replyLength = received - 4;
    if (!reply)
        return replyLength;
    // A reply longer than the caller's buffer is cut: with 10 payload bytes and a replyMax of 6, 6
    // are copied and returned. A negative replyMax counts as 0.
    int copied = std::min(replyLength, std::max(replyMax, 0));
    std::memcpy(reply, &m_frame[4], copied);
    return copied;
}

// Reads with a short time-out until nothing more comes, a few times at most,
// so that a controller that keeps talking cannot hold the link here. The
// frame buffer is free: the request is built only afterwards.
void dxUsbDevice::DrainStaleReplies() {
    m_replyMayBeLate = false;
    auto inPipe = static_cast<std::uint8_t>(m_inPipe);
    m_usb.SetPipeTimeout(m_interfaceHandle, inPipe, kDrainTimeoutMs);
    for (int i = 0; i < kMaxDrainReads && ReadPipe(m_frame.data(), kMaxFrame) >= 0; ++i) {
    }
    // Without this, the reply to the next request would have only the short drain time to arrive.
    m_usb.SetPipeTimeout(m_interfaceHandle, inPipe, kPipeTimeoutMs);
}

ConnectResult dxUsbDevice::Connect(std::uint16_t vendorId, std::uint16_t productId, int index) {
    m_openCode = Open(vendorId, productId, index);
    // After a failed Open there is no interface handle, so VendorRequest returns false and nothing
    // is sent.
    if (VendorRequest(kConnectRequest, 0) && QueryInfo())
        return ConnectResult::Connected;
    Close();
    // The device did open, so it was the vendor request or the information query that failed.
    // Close changes neither m_openCode nor m_accessDenied, so both still describe the attempt.
    if (m_openCode == kOpened)
        return ConnectResult::NoAnswer;
    if (m_accessDenied)
        return ConnectResult::NoAccess;
    return m_openCode == kNotFound ? ConnectResult::NotFound : ConnectResult::OpenFailed;
}

bool dxUsbDevice::QueryInfo() {
    int received = Transact(kQueryInfo, 0, nullptr, m_info.data(), kInfoSize);
    // An empty reply counts as a failure too, since it carries no information.
    if (received <= 0)
        return false;
    m_infoLength = received;
    // The base address is taken only when all four of its bytes came; after a shorter reply the
    // previous value stays.
    if (received >= kImageBaseOffset + 4)
        m_imageBase = Get32(&m_info[kImageBaseOffset]);
    return true;
}

std::string dxUsbDevice::VersionText() const {
    if (m_infoLength <= kVersionOffset)
        return {};
    const char* text = reinterpret_cast<const char*>(&m_info[kVersionOffset]);
    std::size_t length = static_cast<std::size_t>(m_infoLength - kVersionOffset);
    // The text ends at the first zero byte or, without one, at the end of what was received, so
    // bytes left from an earlier reply are not read.
    return std::string(text, std::find(text, text + length, '\0'));
}

// levels must have room for kMaxPayload bytes, the only limit put on the copy; the same holds for
// reply in ExchangeDmx.
int dxUsbDevice::ReadDmx(std::uint8_t* levels) {
    return Transact(kReadDmx, 0, nullptr, levels, kMaxPayload);
}

int dxUsbDevice::ExchangeDmx(const std::uint8_t* levels, int length, std::uint8_t* reply) {
    return Transact(kExchangeDmx, length, levels, reply, kMaxPayload);
}

// Refilling the whole block area each time keeps bytes of the previous block out of this one. When
// the last piece of an image is shorter than a block, the rest goes out as 0xFF.
void dxUsbDevice::StoreBlockAddress(std::uint32_t address) {
    Put32(m_block.data(), address);
    std::fill(m_block.begin() + 4, m_block.end(), 0xFF);
}

bool dxUsbDevice::WriteImage(const std::uint8_t* data, unsigned length, const BlockHook& hook) {
    std::uint32_t address = m_imageBase;
    int blocks = 0;
    for (unsigned remaining = length; remaining != 0; address += kBlockSize) {
        unsigned count = std::min<unsigned>(remaining, kBlockSize);
        StoreBlockAddress(address);
        std::memcpy(&m_block[4], data, count);
        if (Transact(kWriteBlock, kBlockPayload, m_block.data(), nullptr, 0) < 0)
            return false;
        // The hook hears the number of blocks done, starting at 1, after each block has been
        // acknowledged. When it returns false, the transfer ends here and kFinishWrite is not
        // sent.
        if (hook && !hook(++blocks))
            return false;
        data += count;
        remaining -= count;
    }
    // The result of the write rests on the blocks alone. If this reply fails, Transact has noted
    // that it may come late, and the next request drains it.
    Transact(kFinishWrite, 0, nullptr, nullptr, 0);
    return true;
}

// The reply lands on the request's own address-and-block area, so a short
// reply leaves the rest of the block at 0xFF.
bool dxUsbDevice::ReadImage(std::uint8_t* data, unsigned length, const BlockHook& hook) {
    std::uint32_t address = m_imageBase;
    int blocks = 0;
    for (unsigned remaining = length; remaining != 0; address += kBlockSize) {
        unsigned count = std::min<unsigned>(remaining, kBlockSize);
        StoreBlockAddress(address);
        if (Transact(kReadBlock, kBlockPayload, m_block.data(), m_block.data(), kBlockPayload) < 0)
            return false;
        // The first 4 bytes are the address area and are skipped. Only count bytes are copied, so
        // a shorter last piece does not run past the end of data.
        std::memcpy(data, &m_block[4], count);
        if (hook && !hook(++blocks))
            return false;
        data += count;
        remaining -= count;
    }
    return true;
}
