// The USB operations the device link is built on, behind an interface so the
// protocol above it runs against libusb in the program and against a scripted
// fake in the tests.
//
// Handles are small non-negative integers; kNoHandle (-1) is never a handle.
// Every operation fails cleanly (false, or an UsbOpenResult) on a handle that
// is not open, and none of them blocks longer than the pipe's time-out.
#pragma once

#include <cstdint>

constexpr int kNoHandle = -1;

enum class UsbOpenResult {
    Opened,
    NoDevice,       // nothing with that vendor/product id at that index
    ListUnreadable, // the list of present devices could not be read
    AccessDenied,   // the device is there, but the system refuses to open it
    OpenFailed,     // the device is there but could not be opened for another reason
};

enum class UsbPipeType : std::uint8_t { Control = 0, Isochronous = 1, Bulk = 2, Interrupt = 3 };

struct UsbPipe {
    UsbPipeType type;
    std::uint8_t id; // endpoint address; bit 7 set for IN
};

// A control transfer's setup packet; the link never sends a data stage.
struct UsbSetup {
    std::uint8_t requestType;
    std::uint8_t request;
    std::uint16_t value;
    std::uint16_t index;
};

class UsbAccess {
public:
    virtual ~UsbAccess() = default;

    // Opens the index-th present device with this vendor and product id.
    virtual UsbOpenResult OpenDevice(std::uint16_t vendorId, std::uint16_t productId, int index,
                                     int& deviceHandle) = 0;
    virtual void CloseDevice(int deviceHandle) = 0;

    // Claims interface 0 of an open device; Free releases it again.
    virtual bool Initialize(int deviceHandle, int& interfaceHandle) = 0;
    virtual void Free(int interfaceHandle) = 0;

    virtual bool QueryDeviceSpeed(int interfaceHandle, int& speed) = 0;
    // Alternate setting 0 of the claimed interface.
    virtual bool QueryInterfaceSettings(int interfaceHandle, int& endpointCount) = 0;
    virtual bool QueryPipe(int interfaceHandle, int endpointIndex, UsbPipe& pipe) = 0;
    // Transfers on a pipe without a time-out wait for ever.
    virtual bool SetPipeTimeout(int interfaceHandle, std::uint8_t pipeId,
                                unsigned milliseconds) = 0;

    // True only when all length bytes went out.
    virtual bool WritePipe(int interfaceHandle, std::uint8_t pipeId, const std::uint8_t* buffer,
                           int length, int& transferred) = 0;
    // One transfer of at most length bytes; transferred says how many came.
    virtual bool ReadPipe(int interfaceHandle, std::uint8_t pipeId, std::uint8_t* buffer,
                          int length, int& transferred) = 0;
    virtual bool ControlTransfer(int interfaceHandle, const UsbSetup& setup) = 0;
};
