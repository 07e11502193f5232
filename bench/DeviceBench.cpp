// What the device link costs: a whole export and import of the show image
// through dxUsbDevice and libusb against the in-process emulated controller,
// next to the same 2 x 256 + 1 transactions sent as raw libusb transfers of
// prebuilt frames, which is all the emulator itself needs; and the same
// export and import run by a DeviceSession on its worker thread, reporting
// every block, as the editor runs them.
//
// The program re-executes itself under umockdev's preload library.

#include "ControllerEmulator.h"
#include "DeviceSession.h"
#include "LibUsbApi.h"
#include "UmockdevPreload.h"
#include "UsbDevice.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <libusb.h>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int kBlocks = 256;
constexpr int kTransactions = 2 * kBlocks + 1;
constexpr unsigned kTimeoutMs = 1000;

using Frame = std::vector<std::uint8_t>;

// Lays out a frame as length, command, address and 256 bytes of fill, with the numbers low byte
// first. The length counts the whole frame: 264 is 0x0108, sent as 08 01. Address 0x00012300 goes
// out as 00 23 01 00.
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
    // Each block starts 256 bytes after the one before, so block 3 is at base + 768. The fill is
    // the block number, which differs for all 256 blocks.
    for (int k = 0; k < kBlocks; ++k)
        requests.push_back(BlockFrame(5, base + 256 * k, static_cast<std::uint8_t>(k)));
    // Same header as BlockFrame builds, without address or data: length 4, command 7.
    requests.push_back({4, 0, 7, 0});
    // Read requests are as long as write requests; their data part is just 0xFF filler.
    for (int k = 0; k < kBlocks; ++k)
        requests.push_back(BlockFrame(6, base + 256 * k, 0xFF));
    return requests;
}

void SetRate(benchmark::State& state) {
    state.counters["transactions/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kTransactions, benchmark::Counter::kIsRate);
}

void BM_ExportImportThroughLink(benchmark::State& state) {
    // Locals are destroyed in reverse order, so the device goes before the libusb wrapper and the
    // emulator outlives both.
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
        // The read starts only if the write succeeded.
        if (!device.WriteImage(image->data(), kImageSize) ||
            !device.ReadImage(back->data(), kImageSize))
            return state.SkipWithError("transfer failed");
    }
    // Compared after the loop to keep the check out of the timing; back holds what the last
    // iteration read.
    if (*back != *image)
        state.SkipWithError("the image did not come back");
    SetRate(state);
}

// Waits for the end of each transfer the worker runs.
class TransferEnds {
public:
    // Runs while the benchmark's thread may be waiting in Done, hence the lock. Every report wakes
    // the waiter, but only the three ways a transfer can end set m_ended, so on progress reports
    // Done goes back to waiting.
    void Report(const SessionReport& report) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (report.event == SessionEvent::Connected)
            m_connected = true;
        if (report.event == SessionEvent::TransferDone ||
            report.event == SessionEvent::TransferFailed ||
            report.event == SessionEvent::TransferCanceled) {
            m_end = report.event;
            m_ended = true;
        }
        m_changed.notify_all();
    }
    bool Connected() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_connected;
    }
    // Call once for each transfer started. The end is stored as a flag, so one reported before
    // this call is not lost, and clearing the flag readies it for the next transfer.
    bool Done() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_ended; });
        m_ended = false;
        return m_end == SessionEvent::TransferDone;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_connected = false;
    bool m_ended = false;
    // Until a first end is reported, a wait that runs out counts as a failure.
    SessionEvent m_end = SessionEvent::TransferFailed;
};

void BM_ExportImportThroughSession(benchmark::State& state) {
    ControllerEmulator emulator;
    dxLibUsbApi usb;
    // Declared before the session, whose callback refers to it, so that it is destroyed after the
    // session.
    TransferEnds ends;
    DeviceSession session(usb, [&](const SessionReport& report) { ends.Report(report); });
    session.Start();
    // Connecting may take several ticks. Each one is waited for before the next is requested, up
    // to 200 of them.
    for (int tick = 0; tick < 200 && !ends.Connected(); ++tick)
        session.WaitForTick(session.RequestTick(), std::chrono::seconds(5));
    if (!session.IsConnected())
        return state.SkipWithError("the emulated controller does not connect");
    auto image = std::make_unique<ShowImage>();
    for (std::size_t i = 0; i < image->size(); ++i)
        (*image)[i] = static_cast<std::uint8_t>(i * 7);
    for (auto _ : state) {
        // The session takes ownership of the image it writes, so every iteration hands it a new
        // copy, and that copying is part of the measured time. Waiting for Done in between keeps
        // the read from starting before the write has ended.
        if (!session.StartWriteShow(std::make_unique<ShowImage>(*image)) || !ends.Done() ||
            !session.StartReadShow() || !ends.Done())
            return state.SkipWithError("transfer failed");
    }
    // Takes the image left by the last read; it may be null, so that is tested before comparing.
    std::unique_ptr<ShowImage> back = session.TakeShow();
    if (!back || *back != *image)
        state.SkipWithError("the image did not come back");
    session.Stop();
    SetRate(state);
}

// Owns a libusb context and an open device with interface 0 claimed. A null handle is the sign
// that any of the steps failed, so test it before calling Transact.
struct RawLink {
    libusb_context* context = nullptr;
    libusb_device_handle* handle = nullptr;

    RawLink() {
        if (libusb_init(&context) != 0)
            return;
        handle = libusb_open_device_with_vid_pid(context, dxUsbDevice::kVendorId,
                                                 dxUsbDevice::kProductId);
        // Without the claim the handle is closed and nulled here, so the destructor neither
        // releases an interface it does not hold nor closes twice.
        if (handle && libusb_claim_interface(handle, 0) != 0) {
            libusb_close(handle);
            handle = nullptr;
        }
    }
    ~RawLink() {
        // Teardown reverses the set-up: interface, handle, then the context they depend on.
        if (handle) {
            libusb_release_interface(handle, 0);
            libusb_close(handle);
        }
        if (context)
            libusb_exit(context);
    }
    // Sends on endpoint 0x02 and then reads the answer from 0x81, whose top bit marks it as device
    // to host. The reply buffer must hold 516 bytes. A failed send skips the read.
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
    // All frames are built before the loop, so building them costs the measurement nothing.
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

// The three benchmarks share the same fixed counts, 5 repetitions of 5 iterations, so their
// figures compare directly. Wall time is used because part of the work happens outside the
// benchmark's own thread.
BENCHMARK(BM_ExportImportThroughLink)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(5);
BENCHMARK(BM_ExportImportThroughSession)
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
    // Comes before Initialize, which strips the flags it knows from argv; the re-executed program
    // thus gets the full command line.
    RunUnderUmockdevPreload(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
