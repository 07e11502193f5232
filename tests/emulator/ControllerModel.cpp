/*
 * Plays the device's side of the command protocol for tests: a request frame goes into Answer,
 * which checks it, counts it, picks a fault, carries the command out and wraps the result in a
 * reply frame that the fault may then spoil. The fault is chosen before the command runs, so a
 * struck command leaves show memory and received levels as they were, except under LateReply.
 * Unplugging and lateness are only noted as flags, for the carrier of the frames to take after the
 * request.
 */
#include "ControllerModel.h"

#include "LittleEndian.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::uint16_t kReplyBit = 0x4000;
constexpr int kBlockSize = 256;
constexpr int kBlockPayload = 4 + kBlockSize;
constexpr int kInfoSize = 192;

// The length field counts the 4 header bytes too, so a 260-byte block payload makes a frame of 264
// and an empty one a frame of 4.
ControllerModel::Bytes MakeFrame(std::uint16_t command, const ControllerModel::Bytes& payload) {
    ControllerModel::Bytes frame(4 + payload.size());
    Put16(&frame[0], static_cast<std::uint16_t>(frame.size()));
    Put16(&frame[2], command);
    std::copy(payload.begin(), payload.end(), frame.begin() + 4);
    return frame;
}

std::optional<ControllerModel::Bytes> Spoil(ControllerModel::Bytes frame, EmulatedFault fault) {
    switch (fault) {
    case EmulatedFault::None:
    case EmulatedFault::LateReply:
        break;
    case EmulatedFault::NoAnswer:
    case EmulatedFault::Unplug:
        return std::nullopt;
    case EmulatedFault::WrongCommand:
        // The command word is stored low byte first, so the reply bit sits in the second byte:
        // 0x4006 goes out as 0x0006.
        frame[3] &= ~(kReplyBit >> 8);
        break;
    case EmulatedFault::ShortReply:
        frame.resize(3);
        break;
    case EmulatedFault::LengthMismatch:
        // A struck command has no payload, so its 4-byte frame claims 5.
        Put16(&frame[0], static_cast<std::uint16_t>(frame.size() + 1));
        break;
    }
    return frame;
}

} // namespace

ControllerModel::ControllerModel(std::uint32_t imageBase) : m_imageBase(imageBase) {
    m_memory.fill(0xFF);
}

std::optional<ControllerModel::Bytes> ControllerModel::Answer(const std::uint8_t* request,
                                                              int length) {
    // A frame whose length field lies is not a command; a real controller waits for more.
    if (length < 4 || Get16(request) != length)
        return std::nullopt;
    std::uint16_t command = Get16(request + 2);
    const std::uint8_t* payload = request + 4;
    // Counted before the fault is chosen, so swallowed requests count as well.
    ++m_counts[command];
    EmulatedFault fault = FaultFor(command, payload, length - 4);
    // Sticks until TakeUnplug clears it, whereas m_late follows the latest well-formed request.
    m_unplugging = m_unplugging || fault == EmulatedFault::Unplug;
    m_late = fault == EmulatedFault::LateReply;
    bool carriedOut = fault == EmulatedFault::None || fault == EmulatedFault::LateReply;
    Bytes reply = carriedOut ? Execute(command, payload, length - 4) : Bytes{};
    return Spoil(MakeFrame(command | kReplyBit, reply), fault);
}

bool ControllerModel::VendorRequest(std::uint8_t request, std::uint16_t) {
    ++m_vendorRequests;
    return request == kConnectRequest && !m_refuseVendorRequest;
}

void ControllerModel::SetBlockFault(int block, EmulatedFault fault, std::uint16_t command) {
    m_faultBlock = block;
    m_blockFault = fault;
    m_faultCommand = command;
}

bool ControllerModel::TakeUnplug() {
    bool unplugging = m_unplugging;
    m_unplugging = false;
    return unplugging;
}

bool ControllerModel::TakeLate() {
    return std::exchange(m_late, false);
}

int ControllerModel::CommandCount(std::uint16_t command) const {
    auto found = m_counts.find(command);
    return found == m_counts.end() ? 0 : found->second;
}

ControllerModel::Bytes ControllerModel::Execute(std::uint16_t command, const std::uint8_t* payload,
                                                int length) {
    switch (command) {
    case 0x0002:
        return DeviceInfo();
    case 0x0005:
        WriteBlock(payload, length);
        return {};
    case 0x0006:
        return ReadBlock(payload, length);
    case 0x0300:
        // A short payload changes only the first channels; the rest keep their earlier levels. The
        // reply carries the output levels, not those just received.
        std::copy(payload, payload + std::min(length, kChannelCount), m_received.begin());
        return Bytes(m_output.begin(), m_output.end());
    case 0x0200:
        return Bytes(m_output.begin(), m_output.end());
    default:
        return {};
    }
}

ControllerModel::Bytes ControllerModel::DeviceInfo() const {
    Bytes info(kInfoSize, 0);
    Put16(&info[16], 0x0860);
    Put16(&info[18], 0x0001);
    Put32(&info[24], m_imageBase);
    Put32(&info[28], static_cast<std::uint32_t>(kImageSize));
    std::copy(m_version.begin(), m_version.end(), info.begin() + 64);
    return info;
}

// Where a block command's address falls in the show memory; addresses outside
// it or off the block grid are not part of the show.
std::optional<std::size_t> ControllerModel::BlockOffset(const std::uint8_t* payload,
                                                        int length) const {
    if (length < 4)
        return std::nullopt;
    // Unsigned subtraction wraps an address below the base to a huge offset, so one comparison
    // rejects both sides: 0x0F00 with base 0x1000 gives 0xFFFFFF00.
    std::uint32_t offset = Get32(payload) - m_imageBase;
    if (offset >= kImageSize || offset % kBlockSize != 0)
        return std::nullopt;
    return offset;
}

void ControllerModel::WriteBlock(const std::uint8_t* payload, int length) {
    std::optional<std::size_t> offset = BlockOffset(payload, length);
    // A write with a bad address or fewer than 256 data bytes changes nothing, yet gets the same
    // empty reply.
    if (offset && length >= kBlockPayload)
        std::copy(payload + 4, payload + kBlockPayload, m_memory.begin() + *offset);
}

ControllerModel::Bytes ControllerModel::ReadBlock(const std::uint8_t* payload, int length) const {
    // The reply is a full 260 bytes even for a bad address, whose data reads as 0xFF.
    Bytes reply(kBlockPayload, 0xFF);
    std::copy(payload, payload + std::min(length, 4), reply.begin());
    if (std::optional<std::size_t> offset = BlockOffset(payload, length))
        std::copy_n(m_memory.begin() + *offset, kBlockSize, reply.begin() + 4);
    return reply;
}

EmulatedFault ControllerModel::FaultFor(std::uint16_t command, const std::uint8_t* payload,
                                        int length) const {
    if (m_fault != EmulatedFault::None)
        return m_fault;
    if (command != 0x0005 && command != 0x0006)
        return EmulatedFault::None;
    if (m_faultCommand != 0 && command != m_faultCommand)
        return EmulatedFault::None;
    std::optional<std::size_t> offset = BlockOffset(payload, length);
    // The offset becomes a block number, 0x200 giving block 2; the initial -1 matches none.
    bool isFaultBlock = offset && static_cast<int>(*offset / kBlockSize) == m_faultBlock;
    return isFaultBlock ? m_blockFault : EmulatedFault::None;
}
