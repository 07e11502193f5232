// Whatever a controller, or something pretending to be one, answers: every
// operation of the link ends with a result code, reads nothing past a reply
// and never hangs.
#include "../device/ScriptedUsb.h"
#include "ShowImage.h"
#include "UsbDevice.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    ScriptedUsb usb;
    // Each reply: one length byte pair from the input, then that many bytes
    // (clipped to what is left); a length of 0xFFFF is a read that fails.
    usb.answer = [&](const Bytes&) -> std::optional<Bytes> {
        if (at + 2 > size)
            return std::nullopt;
        std::size_t length = data[at] | data[at + 1] << 8;
        at += 2;
        if (length == 0xFFFF)
            return std::nullopt;
        length %= 600;
        Bytes reply(data + at, data + at + std::min(length, size - at));
        at += reply.size();
        return reply;
    };
    dxUsbDevice device(usb);
    if (device.Connect(dxUsbDevice::kVendorId, dxUsbDevice::kProductId, 0) !=
        ConnectResult::Connected)
        return 0;
    device.VersionText();
    std::uint8_t levels[512] = {}, reply[512];
    if (device.ReadDmx(reply) > 512 || device.ExchangeDmx(levels, 512, reply) > 512)
        std::abort();
    auto image = std::make_unique<ShowImage>();
    device.ReadImage(image->data(), static_cast<unsigned>(image->size()));
    device.WriteImage(image->data(), static_cast<unsigned>(image->size()));
    std::uint8_t small[8];
    if (device.Transact(dxUsbDevice::kQueryInfo, 0, nullptr, small, sizeof small) > 8)
        std::abort();
    return 0;
}
