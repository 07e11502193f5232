// UsbAccess on libusb-1.0: the one process-wide way to USB devices.
//
// libusb has no per-pipe time-out; SetPipeTimeout stores it here and every
// transfer on that pipe passes it to libusb. Control transfers use
// kControlTimeoutMs. Handle numbers index a small table of open devices; the
// device handle and the interface handle of one device share its number.
//
// Several threads may use it at once (each device link runs on a worker of
// its own), each on the handles it opened: the table is guarded, and an
// entry stays where it is while its owner waits on a transfer, so no lock is
// held across one.
#pragma once

#include "UsbAccess.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

struct libusb_context;
struct libusb_device_handle;

class dxLibUsbApi : public UsbAccess {
public:
    static constexpr unsigned kControlTimeoutMs = 1000;

    // The process-wide instance, made on first use. When libusb cannot be
    // initialised every device is simply never found.
    static dxLibUsbApi& Instance();

    dxLibUsbApi();
    ~dxLibUsbApi() override;
    dxLibUsbApi(const dxLibUsbApi&) = delete;
    dxLibUsbApi& operator=(const dxLibUsbApi&) = delete;

    bool IsAvailable() const { return m_context != nullptr; }

    UsbOpenResult OpenDevice(std::uint16_t vendorId, std::uint16_t productId, int index,
                             int& deviceHandle) override;
    void CloseDevice(int deviceHandle) override;
    bool Initialize(int deviceHandle, int& interfaceHandle) override;
    void Free(int interfaceHandle) override;
    bool QueryDeviceSpeed(int interfaceHandle, int& speed) override;
    bool QueryInterfaceSettings(int interfaceHandle, int& endpointCount) override;
    bool QueryPipe(int interfaceHandle, int endpointIndex, UsbPipe& pipe) override;
    bool SetPipeTimeout(int interfaceHandle, std::uint8_t pipeId, unsigned milliseconds) override;
    bool WritePipe(int interfaceHandle, std::uint8_t pipeId, const std::uint8_t* buffer, int length,
                   int& transferred) override;
    bool ReadPipe(int interfaceHandle, std::uint8_t pipeId, std::uint8_t* buffer, int length,
                  int& transferred) override;
    bool ControlTransfer(int interfaceHandle, const UsbSetup& setup) override;

private:
    static constexpr int kMaxEndpoints = 32;

    struct OpenDeviceSlot {
        libusb_device_handle* handle = nullptr;
        bool claimed = false;
        int endpointCount = 0;
        std::array<UsbPipe, kMaxEndpoints> endpoints{};
        std::array<unsigned, kMaxEndpoints> timeouts{}; // by PipeSlot
    };

    static int PipeSlot(std::uint8_t pipeId) { return (pipeId & 0x0F) | (pipeId & 0x80 ? 16 : 0); }
    OpenDeviceSlot* Device(int deviceHandle);
    OpenDeviceSlot* Interface(int interfaceHandle);
    int AddDevice(libusb_device_handle* handle);
    bool BulkTransfer(int interfaceHandle, std::uint8_t pipeId, std::uint8_t* buffer, int length,
                      int& transferred);

    libusb_context* m_context = nullptr;
    std::mutex m_devicesMutex; // the table and each entry's handle
    std::vector<std::unique_ptr<OpenDeviceSlot>> m_devices;
};
