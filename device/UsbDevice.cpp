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

int OpenCode(UsbOpenResult result) {
    switch (result) {
    case UsbOpenResult::Opened:
        return 0;
    case UsbOpenResult::NoDevice:
        return -1;
    case UsbOpenResult::ListUnreadable:
        return -2;
    case UsbOpenResult::AccessDenied:
    case UsbOpenResult::OpenFailed:
        return -3;
    }
    return -3;
}

} // namespace

dxUsbDevice::dxUsbDevice() : dxUsbDevice(dxLibUsbApi::Instance()) {}

dxUsbDevice::dxUsbDevice(UsbAccess& usb) : m_usb(usb) {}

dxUsbDevice::~dxUsbDevice() {
    Close();
}

int dxUsbDevice::Open(std::uint16_t vendorId, std::uint16_t productId, int index) {
    Close();
    m_accessDenied = false;
    if (!IsSupported(vendorId, productId))
        return -1;
    UsbOpenResult opened = m_usb.OpenDevice(vendorId, productId, index, m_deviceHandle);
    if (opened != UsbOpenResult::Opened) {
        m_deviceHandle = kNoHandle;
        m_accessDenied = opened == UsbOpenResult::AccessDenied;
        return OpenCode(opened);
    }
    if (!m_usb.Initialize(m_deviceHandle, m_interfaceHandle)) {
        m_interfaceHandle = kNoHandle;
        Close();
        return -4;
    }
    int speed = 0;
    if (!m_usb.QueryDeviceSpeed(m_interfaceHandle, speed)) {
        Close();
        return -5;
    }
    int endpointCount = 0;
    if (!m_usb.QueryInterfaceSettings(m_interfaceHandle, endpointCount)) {
        Close();
        return -6;
    }
    for (int i = 0; i < endpointCount; ++i)
        FindPipe(i);
    return 0;
}

// The last bulk endpoint of each direction wins; an interface without any
// keeps the pipes of the last connection.
void dxUsbDevice::FindPipe(int endpointIndex) {
    UsbPipe pipe{};
    if (!m_usb.QueryPipe(m_interfaceHandle, endpointIndex, pipe) || pipe.type != UsbPipeType::Bulk)
        return;
    if (pipe.id & 0x80)
        m_inPipe = pipe.id;
    else
        m_outPipe = pipe.id;
    m_usb.SetPipeTimeout(m_interfaceHandle, pipe.id, kPipeTimeoutMs);
}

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

int dxUsbDevice::ReadPipe(std::uint8_t* buffer, int length) {
    int transferred = 0;
    bool received = m_usb.ReadPipe(m_interfaceHandle, static_cast<std::uint8_t>(m_inPipe), buffer,
                                   length, transferred);
    return received ? transferred : -1;
}

int dxUsbDevice::Transact(std::uint16_t command, int payloadLength, const std::uint8_t* payload,
                          std::uint8_t* reply, int replyMax) {
    if (payloadLength < 0 || payloadLength > kMaxPayload)
        return -1;
    Put16(&m_frame[0], static_cast<std::uint16_t>(payloadLength + 4));
    Put16(&m_frame[2], command);
    if (payloadLength != 0) {
        if (!payload)
            return -1;
        std::memcpy(&m_frame[4], payload, payloadLength);
    }
    if (WritePipe(m_frame.data(), payloadLength + 4) < 0)
        return -2;
    int received = ReadPipe(m_frame.data(), kMaxFrame);
    if (received < 0)
        return -3;
    if (received < 4)
        return -4;
    if (Get16(&m_frame[0]) != received)
        return -5;
    if (Get16(&m_frame[2]) != (command | kReplyBit))
        return -1;
    int replyLength = received - 4;
    if (!reply)
        return replyLength;
    int copied = std::min(replyLength, std::max(replyMax, 0));
    std::memcpy(reply, &m_frame[4], copied);
    return copied;
}

bool dxUsbDevice::Connect(std::uint16_t vendorId, std::uint16_t productId, int index) {
    Open(vendorId, productId, index);
    if (VendorRequest(kConnectRequest, 0) && QueryInfo())
        return true;
    Close();
    return false;
}

bool dxUsbDevice::QueryInfo() {
    int received = Transact(kQueryInfo, 0, nullptr, m_info.data(), kInfoSize);
    if (received <= 0)
        return false;
    m_infoLength = received;
    if (received >= kImageBaseOffset + 4)
        m_imageBase = Get32(&m_info[kImageBaseOffset]);
    return true;
}

std::string dxUsbDevice::VersionText() const {
    if (m_infoLength <= kVersionOffset)
        return {};
    const char* text = reinterpret_cast<const char*>(&m_info[kVersionOffset]);
    std::size_t length = static_cast<std::size_t>(m_infoLength - kVersionOffset);
    return std::string(text, std::find(text, text + length, '\0'));
}

int dxUsbDevice::ReadDmx(std::uint8_t* levels) {
    return Transact(kReadDmx, 0, nullptr, levels, kMaxPayload);
}

int dxUsbDevice::ExchangeDmx(const std::uint8_t* levels, int length, std::uint8_t* reply) {
    return Transact(kExchangeDmx, length, levels, reply, kMaxPayload);
}

void dxUsbDevice::StoreBlockAddress(std::uint32_t address) {
    Put32(m_block.data(), address);
    std::fill(m_block.begin() + 4, m_block.end(), 0xFF);
}

bool dxUsbDevice::WriteImage(const std::uint8_t* data, unsigned length) {
    std::uint32_t address = m_imageBase;
    for (unsigned remaining = length; remaining != 0; address += kBlockSize) {
        unsigned count = std::min<unsigned>(remaining, kBlockSize);
        StoreBlockAddress(address);
        std::memcpy(&m_block[4], data, count);
        if (Transact(kWriteBlock, kBlockPayload, m_block.data(), nullptr, 0) < 0)
            return false;
        data += count;
        remaining -= count;
    }
    Transact(kFinishWrite, 0, nullptr, nullptr, 0);
    return true;
}

// The reply lands on the request's own address-and-block area, so a short
// reply leaves the rest of the block at 0xFF.
bool dxUsbDevice::ReadImage(std::uint8_t* data, unsigned length) {
    std::uint32_t address = m_imageBase;
    for (unsigned remaining = length; remaining != 0; address += kBlockSize) {
        unsigned count = std::min<unsigned>(remaining, kBlockSize);
        StoreBlockAddress(address);
        if (Transact(kReadBlock, kBlockPayload, m_block.data(), m_block.data(), kBlockPayload) < 0)
            return false;
        std::memcpy(data, &m_block[4], count);
        data += count;
        remaining -= count;
    }
    return true;
}
