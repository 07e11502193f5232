/*
 * Carries out the USB operations through libusb and keeps one table entry per open device. A
 * caller goes through OpenDevice, Initialize and QueryInterfaceSettings before QueryPipe can name
 * an endpoint, because each step fills in the entry that the next one reads. Transfers need only
 * the claimed entry and the time-out stored for their pipe. Device and Interface stand in front of
 * these operations: a number that is out of range or closed, or for Interface not claimed, gives
 * null, which the callers turn into a plain failure.
 */
#include "LibUsbApi.h"

#include <libusb.h>
#include <memory>

namespace {

constexpr int kInterface = 0;

// The 1 also drops the reference that the list holds on each device. A device opened from the list
// stays valid after that, because libusb_open takes a reference of its own.
struct DeviceListDeleter {
    void operator()(libusb_device** list) const { libusb_free_device_list(list, 1); }
};
using DeviceList = std::unique_ptr<libusb_device*, DeviceListDeleter>;

struct ConfigDeleter {
    void operator()(libusb_config_descriptor* config) const {
        libusb_free_config_descriptor(config);
    }
};
using Config = std::unique_ptr<libusb_config_descriptor, ConfigDeleter>;

// Searches by the numbers in the descriptors, not by array position. The result points into
// config, so it may be used only as long as the descriptor lives; null means that the interface
// has no such setting.
const libusb_interface_descriptor* FirstSetting(const libusb_config_descriptor& config) {
    for (int i = 0; i < config.bNumInterfaces; ++i) {
        const libusb_interface& interface = config.interface[i];
        for (int s = 0; s < interface.num_altsetting; ++s) {
            const libusb_interface_descriptor& setting = interface.altsetting[s];
            if (setting.bInterfaceNumber == kInterface && setting.bAlternateSetting == 0)
                return &setting;
        }
    }
    return nullptr;
}

} // namespace

dxLibUsbApi& dxLibUsbApi::Instance() {
    static dxLibUsbApi instance;
    return instance;
}

dxLibUsbApi::dxLibUsbApi() {
    // libusb takes a null context for its default one, so the null kept here has to be tested
    // before a call that would pass it on, as OpenDevice and the destructor do.
    if (libusb_init(&m_context) != 0)
        m_context = nullptr;
}

// The devices have to be closed while the context still exists, so libusb_exit comes last. Entries
// that are closed already fall out in CloseDevice.
dxLibUsbApi::~dxLibUsbApi() {
    for (std::size_t i = 0; i < m_devices.size(); ++i)
        CloseDevice(static_cast<int>(i));
    if (m_context)
        libusb_exit(m_context);
}

// Takes m_devicesMutex, which is not recursive, so a caller must not hold it already.
dxLibUsbApi::OpenDeviceSlot* dxLibUsbApi::Device(int deviceHandle) {
    std::lock_guard<std::mutex> lock(m_devicesMutex);
    if (deviceHandle < 0 || deviceHandle >= static_cast<int>(m_devices.size()))
        return nullptr;
    OpenDeviceSlot* slot = m_devices[deviceHandle].get();
    return slot->handle ? slot : nullptr;
}

dxLibUsbApi::OpenDeviceSlot* dxLibUsbApi::Interface(int interfaceHandle) {
    OpenDeviceSlot* slot = Device(interfaceHandle);
    return slot && slot->claimed ? slot : nullptr;
}

// Entries are reused but never move or go away, so a pointer to one stays
// good while the table grows for another thread.
int dxLibUsbApi::AddDevice(libusb_device_handle* handle) {
    std::lock_guard<std::mutex> lock(m_devicesMutex);
    // The lowest free number is used again: with 0 and 2 open and 1 closed, the new device becomes
    // 1; with all three open, it becomes 3.
    std::size_t i = 0;
    while (i < m_devices.size() && m_devices[i]->handle)
        ++i;
    if (i == m_devices.size())
        m_devices.push_back(std::make_unique<OpenDeviceSlot>());
    *m_devices[i] = OpenDeviceSlot{};
    m_devices[i]->handle = handle;
    return static_cast<int>(i);
}

UsbOpenResult dxLibUsbApi::OpenDevice(std::uint16_t vendorId, std::uint16_t productId, int index,
                                      int& deviceHandle) {
    // Set before the first return, so that a failed call leaves no usable number behind.
    deviceHandle = kNoHandle;
    if (!m_context || index < 0)
        return UsbOpenResult::NoDevice;
    libusb_device** raw = nullptr;
    ssize_t count = libusb_get_device_list(m_context, &raw);
    if (count < 0)
        return UsbOpenResult::ListUnreadable;
    DeviceList list(raw);
    libusb_device* found = nullptr;
    for (ssize_t i = 0; i < count && !found; ++i) {
        libusb_device_descriptor descriptor;
        // A device whose descriptor cannot be read is passed over and does not count towards
        // index.
        if (libusb_get_device_descriptor(list.get()[i], &descriptor) != 0)
            continue;
        // index goes down only on a match, because && stops before it otherwise. With index 1, the
        // first match compares 1 and leaves 0, and the second match compares 0 and is taken.
        if (descriptor.idVendor == vendorId && descriptor.idProduct == productId && index-- == 0)
            found = list.get()[i];
    }
    if (!found)
        return UsbOpenResult::NoDevice;
    libusb_device_handle* handle = nullptr;
    int result = libusb_open(found, &handle);
    if (result == LIBUSB_ERROR_ACCESS)
        return UsbOpenResult::AccessDenied;
    if (result != 0)
        return UsbOpenResult::OpenFailed;
    deviceHandle = AddDevice(handle);
    return UsbOpenResult::Opened;
}

void dxLibUsbApi::CloseDevice(int deviceHandle) {
    OpenDeviceSlot* slot = Device(deviceHandle);
    if (!slot)
        return;
    // The claim is released through the handle, so this comes before libusb_close. It locks the
    // table itself, so the lock below is taken only afterwards. The entry keeps its handle until
    // libusb_close has returned, which stops AddDevice from giving the number away too early.
    Free(deviceHandle);
    libusb_close(slot->handle);
    std::lock_guard<std::mutex> lock(m_devicesMutex);
    *slot = OpenDeviceSlot{};
}

// A second claim on the same device is refused, and the first one stays in force.
bool dxLibUsbApi::Initialize(int deviceHandle, int& interfaceHandle) {
    interfaceHandle = kNoHandle;
    OpenDeviceSlot* slot = Device(deviceHandle);
    if (!slot || slot->claimed || libusb_claim_interface(slot->handle, kInterface) != 0)
        return false;
    slot->claimed = true;
    interfaceHandle = deviceHandle;
    return true;
}

void dxLibUsbApi::Free(int interfaceHandle) {
    OpenDeviceSlot* slot = Interface(interfaceHandle);
    if (!slot)
        return;
    // Fails harmlessly when the device is already gone; the claim dies with it.
    libusb_release_interface(slot->handle, kInterface);
    slot->claimed = false;
}

bool dxLibUsbApi::QueryDeviceSpeed(int interfaceHandle, int& speed) {
    OpenDeviceSlot* slot = Interface(interfaceHandle);
    if (!slot)
        return false;
    // libusb_get_device adds no reference, so there is nothing to give back. A speed libusb does
    // not know still counts as success.
    speed = libusb_get_device_speed(libusb_get_device(slot->handle));
    return true;
}

// Copies the endpoints into the entry, because the descriptor is freed on return; QueryPipe
// answers from that copy. Until this has succeeded once, the count is 0 and QueryPipe refuses
// every index.
bool dxLibUsbApi::QueryInterfaceSettings(int interfaceHandle, int& endpointCount) {
    OpenDeviceSlot* slot = Interface(interfaceHandle);
    if (!slot)
        return false;
    libusb_config_descriptor* raw = nullptr;
    if (libusb_get_active_config_descriptor(libusb_get_device(slot->handle), &raw) != 0)
        return false;
    Config config(raw);
    const libusb_interface_descriptor* setting = FirstSetting(*config);
    if (!setting)
        return false;
    slot->endpointCount = 0;
    for (int i = 0; i < setting->bNumEndpoints && i < kMaxEndpoints; ++i) {
        const libusb_endpoint_descriptor& endpoint = setting->endpoint[i];
        // The low two bits of bmAttributes hold the transfer type, in the same order as
        // UsbPipeType: 0x02 gives Bulk. The higher bits mean something else and are masked off.
        slot->endpoints[i] = {static_cast<UsbPipeType>(endpoint.bmAttributes & 0x03),
                              endpoint.bEndpointAddress};
        ++slot->endpointCount;
    }
    endpointCount = slot->endpointCount;
    return true;
}

bool dxLibUsbApi::QueryPipe(int interfaceHandle, int endpointIndex, UsbPipe& pipe) {
    OpenDeviceSlot* slot = Interface(interfaceHandle);
    if (!slot || endpointIndex < 0 || endpointIndex >= slot->endpointCount)
        return false;
    pipe = slot->endpoints[endpointIndex];
    return true;
}

bool dxLibUsbApi::SetPipeTimeout(int interfaceHandle, std::uint8_t pipeId, unsigned milliseconds) {
    OpenDeviceSlot* slot = Interface(interfaceHandle);
    if (!slot)
        return false;
    // The two directions of one endpoint number have separate places: 0x01 is kept in slot 1 and
    // 0x81 in slot 17.
    slot->timeouts[PipeSlot(pipeId)] = milliseconds;
    return true;
}

bool dxLibUsbApi::BulkTransfer(int interfaceHandle, std::uint8_t pipeId, std::uint8_t* buffer,
                               int length, int& transferred) {
    transferred = 0;
    OpenDeviceSlot* slot = Interface(interfaceHandle);
    if (!slot || length < 0)
        return false;
    // A time-out is a failure even when part of the data has moved; transferred then still holds
    // what libusb counted.
    return libusb_bulk_transfer(slot->handle, pipeId, buffer, length, &transferred,
                                slot->timeouts[PipeSlot(pipeId)]) == 0;
}

bool dxLibUsbApi::WritePipe(int interfaceHandle, std::uint8_t pipeId, const std::uint8_t* buffer,
                            int length, int& transferred) {
    if (pipeId & LIBUSB_ENDPOINT_IN)
        return false;
    // libusb takes a non-const buffer for both directions; an OUT transfer only reads it.
    bool sent = BulkTransfer(interfaceHandle, pipeId, const_cast<std::uint8_t*>(buffer), length,
                             transferred);
    // A transfer that libusb accepts but that moved fewer bytes is a failure too.
    return sent && transferred == length;
}

bool dxLibUsbApi::ReadPipe(int interfaceHandle, std::uint8_t pipeId, std::uint8_t* buffer,
                           int length, int& transferred) {
    if (!(pipeId & LIBUSB_ENDPOINT_IN))
        return false;
    // A short read is a success: when 64 bytes are asked for and 10 arrive, the result is true and
    // transferred is 10.
    return BulkTransfer(interfaceHandle, pipeId, buffer, length, transferred);
}

bool dxLibUsbApi::ControlTransfer(int interfaceHandle, const UsbSetup& setup) {
    OpenDeviceSlot* slot = Interface(interfaceHandle);
    if (!slot)
        return false;
    // libusb returns the number of data bytes or a negative error. Without a data stage, success
    // is exactly 0.
    return libusb_control_transfer(slot->handle, setup.requestType, setup.request, setup.value,
                                   setup.index, nullptr, 0, kControlTimeoutMs) == 0;
}
