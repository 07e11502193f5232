// What an emulated controller does with the commands it receives: its show
// memory, its live DMX output and the faults a test can switch on. Knows
// nothing of USB; ControllerEmulator carries the frames to and from it.
#pragma once

#include "ShowImage.h"
#include "ShowTypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

enum class EmulatedFault {
    None,
    NoAnswer,       // the request is swallowed; the host's read times out
    WrongCommand,   // the reply carries the request's command word without the reply bit
    ShortReply,     // only the first 3 bytes of the reply arrive
    LengthMismatch, // the reply's length field is one more than its size
    Unplug,         // the request arrives, then the controller is pulled out
    LateReply,      // the command is carried out, but its reply comes only after the
                    // host's read has timed out, ahead of any later reply
};

class ControllerModel {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::uint8_t kConnectRequest = 1;

    explicit ControllerModel(std::uint32_t imageBase);

    // The reply frame to one request frame, or nothing when the controller
    // stays silent. A faulty command is not carried out.
    std::optional<Bytes> Answer(const std::uint8_t* request, int length);
    // A vendor control request without data stage; false stalls it.
    bool VendorRequest(std::uint8_t request, std::uint16_t value);

    std::uint32_t ImageBase() const { return m_imageBase; }
    const std::string& VersionText() const { return m_version; }
    ShowImage& Memory() { return m_memory; }
    // What the controller outputs, and the levels the host sent last.
    DmxLevels& OutputLevels() { return m_output; }
    const DmxLevels& ReceivedLevels() const { return m_received; }

    // Applies to every command until cleared.
    void SetFault(EmulatedFault fault) { m_fault = fault; }
    // Applies to the block commands (5 and 6) for image block k only.
    // command narrows the fault to the block reads (0x0006) or writes
    // (0x0005); 0 takes both.
    void SetBlockFault(int block, EmulatedFault fault, std::uint16_t command = 0);
    void RefuseVendorRequest(bool refuse) { m_refuseVendorRequest = refuse; }

    // True once after a request that the Unplug fault struck; whoever carries
    // the frames then takes the controller off the bus.
    bool TakeUnplug();
    // True once after a request whose reply is to come late.
    bool TakeLate();

    int CommandCount(std::uint16_t command) const;
    int VendorRequestCount() const { return m_vendorRequests; }

private:
    Bytes Execute(std::uint16_t command, const std::uint8_t* payload, int length);
    Bytes DeviceInfo() const;
    Bytes ReadBlock(const std::uint8_t* payload, int length) const;
    void WriteBlock(const std::uint8_t* payload, int length);
    EmulatedFault FaultFor(std::uint16_t command, const std::uint8_t* payload, int length) const;
    std::optional<std::size_t> BlockOffset(const std::uint8_t* payload, int length) const;

    std::uint32_t m_imageBase;
    std::string m_version = "RV860ZE emulator 1.0";
    ShowImage m_memory;
    DmxLevels m_output{};
    DmxLevels m_received{};
    EmulatedFault m_fault = EmulatedFault::None;
    int m_faultBlock = -1;
    EmulatedFault m_blockFault = EmulatedFault::None;
    std::uint16_t m_faultCommand = 0;
    bool m_refuseVendorRequest = false;
    bool m_unplugging = false;
    bool m_late = false;
    std::map<std::uint16_t, int> m_counts;
    int m_vendorRequests = 0;
};
