// The editor's side of the device link: looking for a controller, keeping
// it busy with live DMX 25 times a second, noticing when it is gone, and
// moving the whole show to and from it.
//
// All USB I/O runs on one worker thread that the session owns, so that a
// silent controller or a transfer of 256 blocks never holds up the window.
// The window asks for ticks (RequestTick) on its 40 ms grid and starts
// transfers; it hands its levels over and takes the controller's back
// through a mutex-guarded pair of buffers; everything else it learns from
// the reports, which arrive on the worker thread and must be passed on to
// the window's own thread by the receiver.
//
// Without Start, nothing runs by itself: Tick, ReadShow and WriteShow then
// run the state machine on the caller's thread, one step at a time.
#pragma once

#include "ShowImage.h"
#include "ShowTypes.h"
#include "UsbDevice.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

enum class SessionEvent {
    Connected,        // a controller answered; live DMX runs
    NoAccess,         // one is attached, but the system refuses to open it
    NotFound,         // an attempt found none it could use
    Lost,             // live DMX found the controller gone
    Progress,         // blocks of the running transfer are done
    TransferDone,     // the transfer went through; a read show waits in TakeShow
    TransferFailed,   // a block failed; the transfer stopped there
    TransferCanceled, // stopped between two blocks on Cancel
};

struct SessionReport {
    SessionEvent event;
    int blocks = 0; // with Progress: blocks done of kImageBlocks
};

class DeviceSession {
public:
    using Clock = std::chrono::steady_clock;
    using Reporter = std::function<void(const SessionReport& report)>;

    static constexpr int kPollPeriodMs = 40;
    static constexpr Clock::duration kPollPeriod = std::chrono::milliseconds(kPollPeriodMs);
    static constexpr int kFirstAttemptDelayMs = 1000;
    static constexpr int kRetryDelayMs = 5000;
    static constexpr int kImageBlocks = static_cast<int>(kImageSize) / dxUsbDevice::kBlockSize;

    // On the process-wide libusb access, or on the given one.
    explicit DeviceSession(Reporter report);
    DeviceSession(UsbAccess& usb, Reporter report);
    ~DeviceSession();
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    // Starts the worker; Stop ends it after the operation under way, which a
    // time-out bounds (a transfer stops at its next block, a connection
    // attempt at its next request), and closes the link. RequestStop only
    // asks; the worker sees it before its next request.
    void Start();
    void Stop();
    void RequestStop();

    // When the tick after one planned for `scheduled` is due: one period
    // later, or one period from now when that slot has passed already, so
    // that late ticks neither add up nor catch up in a burst.
    static Clock::time_point NextTick(Clock::time_point scheduled, Clock::time_point now);

    // From the window's thread. Ticks asked for while the worker is busy
    // fold into one; those asked for during a transfer are dropped.
    // Returns the tick's number for WaitForTick.
    std::uint64_t RequestTick();
    std::uint64_t LastTickRequested();
    // True once the worker has run tick number `tick` (or dropped it).
    bool WaitForTick(std::uint64_t tick, std::chrono::milliseconds timeout);

    // The levels to send from the next tick on, and whether to merge them
    // (highest takes precedence) with the controller's.
    void SetOutgoingLevels(const DmxLevels& levels, bool merge);
    // The controller's last live levels and how many its last reply carried.
    // True when a DMX exchange has brought new ones since the last call.
    bool TakeLiveLevels(DmxLevels& levels, int& count);

    bool IsConnected() const { return m_connectedFlag; }

    // Start reading or writing the controller's whole show on the worker;
    // false (and nothing sent) while not connected or when a transfer runs.
    bool StartReadShow();
    bool StartWriteShow(std::unique_ptr<ShowImage> image);
    // Stops the running transfer before its next block.
    void Cancel() { m_cancel = true; }
    // The show that the last successful read brought, once.
    std::unique_ptr<ShowImage> TakeShow();

    // The state machine, one step at a time, on the worker (or, without
    // Start, on the caller's thread).
    void Tick();
    // Without Start: the transfer that StartReadShow or StartWriteShow
    // began, run here as the worker would run it; false without one.
    bool StepTransfer();
    SessionEvent ReadShow(ShowImage& image);
    SessionEvent WriteShow(const ShowImage& image);

private:
    enum class Job { None, ReadShow, WriteShow };

    bool StartJob(Job job, std::unique_ptr<ShowImage> image);
    void Run();
    void RunJob(Job job);
    void ExchangeLiveDmx();
    void TryToConnect();
    void LoseController();
    void PublishLive(bool exchanged);
    bool OnBlock(int blocks);
    SessionEvent TransferEnd(bool ok) const;
    void Report(SessionEvent event, int blocks = 0);

    dxUsbDevice m_device;
    Reporter m_report;
    dxUsbDevice::BlockHook m_blockHook;

    // The worker's own state.
    bool m_connected = false;
    int m_reconnectDelay = kFirstAttemptDelayMs;
    DmxLevels m_outgoing{};
    DmxLevels m_live{};
    int m_liveCount = 0;

    // Levels both ways, under m_levelsMutex.
    std::mutex m_levelsMutex;
    DmxLevels m_sharedOutgoing{};
    bool m_sharedMerge = true;
    DmxLevels m_sharedLive{};
    int m_sharedLiveCount = 0;
    bool m_liveFresh = false;

    // Requests to the worker, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_ticked;
    std::uint64_t m_ticksRequested = 0;
    std::uint64_t m_ticksServed = 0;
    Job m_job = Job::None;
    std::unique_ptr<ShowImage> m_image;
    bool m_stopping = false;
    std::thread m_worker;

    std::atomic<bool> m_connectedFlag{false};
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_stopRequested{false};
};
