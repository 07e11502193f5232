// What the device link costs: a whole export and import of the show image
// through dxUsbDevice and libusb against the in-process emulated controller,
// next to the same 2 x 256 + 1 transactions sent as raw libusb transfers of
// prebuilt frames, which is all the emulator itself needs.
//
// The program re-executes itself under umockdev's preload library.

#include "ControllerEmulator.h"
#include "LibUsbApi.h"
#include "UmockdevPreload.h"
#include "UsbDevice.h"

#include <benchmark/benchmark.h>
#include <libusb.h>
#include <memory>
#include <vector>

namespace {

constexpr int kBlocks = 256;
constexpr int kTransactions = 2 * kBlocks + 1;
constexpr unsigned kTimeoutMs = 1000;

using Frame = std::vector<std::uint8_t>;

Frame BlockFrame(std::uint16_t command, std::uint32_t address, std::uint8_t fill) {
    Frame frame(4 + 4 + 256, fill);
    frame[0] = static_cast<std::uint8_t>(frame.size());
    frame[1] = static_cast<std::uint8_t>(frame.size() >> 8);
    frame[2] = static_cast<std::uint8_t>(command);
    frame[3] = static_cast<std::uint8_t>(command >> 8);
    for (int i = 0; i < 4; ++i)
        frame[4 + i] = static_cast<std::uint8_t>(address >> (8 * i));
    return frame;
}

// The requests of one export (256 blocks and the finish) and one import.
std::vector<Frame> TransferRequests(std::uint32_t base) {
    std::vector<Frame> requests;
    for (int k = 0; k < kBlocks; ++k)
        requests.push_back(BlockFrame(5, base + 256 * k, static_cast<std::uint8_t>(k)));
    requests.push_back({4, 0, 7, 0});
    for (int k = 0; k < kBlocks; ++k)
        requests.push_back(BlockFrame(6, base + 256 * k, 0xFF));
    return requests;
}

void SetRate(benchmark::State& state) {
    state.counters["transactions/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kTransactions, benchmark::Counter::kIsRate);
}

void BM_ExportImportThroughLink(benchmark::State& state) {
    ControllerEmulator emulator;
    dxLibUsbApi usb;
    dxUsbDevice device(usb);
    if (device.Connect(dxUsbDevice::kVendorId, dxUsbDevice::kProductId, 0) !=
        ConnectResult::Connected)
        return state.SkipWithError("the emulated controller does not connect");
    auto image = std::make_unique<ShowImage>();
    auto back = std::make_unique<ShowImage>();
    for (std::size_t i = 0; i < image->size(); ++i)
        (*image)[i] = static_cast<std::uint8_t>(i * 7);
    for (auto _ : state) {
        if (!device.WriteImage(image->data(), kImageSize) ||
            !device.ReadImage(back->data(), kImageSize))
            return state.SkipWithError("transfer failed");
    }
    if (*back != *image)
        state.SkipWithError("the image did not come back");
    SetRate(state);
}

struct RawLink {
    libusb_context* context = nullptr;
    libusb_device_handle* handle = nullptr;

    RawLink() {
        if (libusb_init(&context) != 0)
            return;
        handle = libusb_open_device_with_vid_pid(context, dxUsbDevice::kVendorId,
                                                 dxUsbDevice::kProductId);
        if (handle && libusb_claim_interface(handle, 0) != 0) {
            libusb_close(handle);
            handle = nullptr;
        }
    }
    ~RawLink() {
        if (handle) {
            libusb_release_interface(handle, 0);
            libusb_close(handle);
        }
        if (context)
            libusb_exit(context);
    }
    bool Transact(Frame& request, std::uint8_t* reply) {
        int sent = 0, received = 0;
        return libusb_bulk_transfer(handle, 0x02, request.data(), static_cast<int>(request.size()),
                                    &sent, kTimeoutMs) == 0 &&
               libusb_bulk_transfer(handle, 0x81, reply, 516, &received, kTimeoutMs) == 0;
    }
};

void BM_RawTransfersFloor(benchmark::State& state) {
    ControllerEmulator emulator;
    RawLink link;
    if (!link.handle)
        return state.SkipWithError("the emulated controller does not open");
    std::vector<Frame> requests = TransferRequests(ControllerEmulator::kDefaultImageBase);
    std::uint8_t reply[516];
    for (auto _ : state) {
        for (Frame& request : requests) {
            if (!link.Transact(request, reply))
                return state.SkipWithError("transfer failed");
        }
    }
    SetRate(state);
}

BENCHMARK(BM_ExportImportThroughLink)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(5);
BENCHMARK(BM_RawTransfersFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    RunUnderUmockdevPreload(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
