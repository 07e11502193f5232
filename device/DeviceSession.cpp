#include "DeviceSession.h"

#include <algorithm>
#include <utility>

namespace {
constexpr std::uint8_t kConnectRequest = 1;
} // namespace

DeviceSession::DeviceSession(Reporter report)
    : m_report(std::move(report)), m_blockHook([this](int blocks) { return OnBlock(blocks); }) {}

DeviceSession::DeviceSession(UsbAccess& usb, Reporter report)
    : m_device(usb), m_report(std::move(report)),
      m_blockHook([this](int blocks) { return OnBlock(blocks); }) {}

DeviceSession::~DeviceSession() {
    Stop();
}

void DeviceSession::Start() {
    if (!m_worker.joinable())
        m_worker = std::thread([this] { Run(); });
}

void DeviceSession::Stop() {
    RequestStop();
    if (m_worker.joinable())
        m_worker.join();
    m_device.Close();
    m_connected = false;
    m_connectedFlag = false;
}

void DeviceSession::RequestStop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_stopRequested = true;
    m_wake.notify_all();
}

DeviceSession::Clock::time_point DeviceSession::NextTick(Clock::time_point scheduled,
                                                         Clock::time_point now) {
    Clock::time_point next = scheduled + kPollPeriod;
    return next <= now ? now + kPollPeriod : next;
}

std::uint64_t DeviceSession::RequestTick() {
    std::uint64_t tick;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        tick = ++m_ticksRequested;
    }
    m_wake.notify_one();
    return tick;
}

std::uint64_t DeviceSession::LastTickRequested() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ticksRequested;
}

bool DeviceSession::WaitForTick(std::uint64_t tick, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_ticked.wait_for(lock, timeout, [&] { return m_ticksServed >= tick; });
}

void DeviceSession::SetOutgoingLevels(const DmxLevels& levels, bool merge) {
    std::lock_guard<std::mutex> lock(m_levelsMutex);
    m_sharedOutgoing = levels;
    m_sharedMerge = merge;
}

bool DeviceSession::TakeLiveLevels(DmxLevels& levels, int& count) {
    std::lock_guard<std::mutex> lock(m_levelsMutex);
    levels = m_sharedLive;
    count = m_sharedLiveCount;
    return std::exchange(m_liveFresh, false);
}

// A read brings an image of its own to fill.
bool DeviceSession::StartReadShow() {
    return StartJob(Job::ReadShow, std::make_unique<ShowImage>());
}

bool DeviceSession::StartWriteShow(std::unique_ptr<ShowImage> image) {
    return image && StartJob(Job::WriteShow, std::move(image));
}

bool DeviceSession::StartJob(Job job, std::unique_ptr<ShowImage> image) {
    if (!m_connectedFlag || m_busy)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_job = job;
        m_image = std::move(image);
        m_cancel = false;
        m_busy = true;
    }
    m_wake.notify_one();
    return true;
}

std::unique_ptr<ShowImage> DeviceSession::TakeShow() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_job == Job::None && !m_busy ? std::move(m_image) : nullptr;
}

void DeviceSession::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] {
            return m_stopping || m_job != Job::None || m_ticksRequested > m_ticksServed;
        });
        if (m_stopping)
            return;
        Job job = std::exchange(m_job, Job::None);
        std::uint64_t serving = m_ticksRequested;
        lock.unlock();
        if (job != Job::None)
            RunJob(job);
        else
            Tick();
        lock.lock();
        // The ticks that fell due during a transfer are not made up for.
        m_ticksServed = job != Job::None ? m_ticksRequested : serving;
        m_ticked.notify_all();
    }
}

// The image is only touched here while the job runs; the window takes it
// back (TakeShow) once it has heard that the job ended.
void DeviceSession::RunJob(Job job) {
    ShowImage& image = *m_image;
    SessionEvent end = job == Job::ReadShow ? ReadShow(image) : WriteShow(image);
    if (job == Job::WriteShow || end != SessionEvent::TransferDone) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_image.reset();
    }
    m_busy = false;
    Report(end);
}

bool DeviceSession::StepTransfer() {
    Job job;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        job = std::exchange(m_job, Job::None);
    }
    if (job == Job::None)
        return false;
    RunJob(job);
    return true;
}

void DeviceSession::Tick() {
    if (m_connected)
        ExchangeLiveDmx();
    else if (m_reconnectDelay > kPollPeriodMs)
        m_reconnectDelay -= kPollPeriodMs;
    else
        TryToConnect();
}

// Runs 25 times a second, so it works on fixed arrays only. A garbled reply
// is simply retried on the next tick.
void DeviceSession::ExchangeLiveDmx() {
    bool merge;
    {
        std::lock_guard<std::mutex> lock(m_levelsMutex);
        m_outgoing = m_sharedOutgoing;
        merge = m_sharedMerge;
    }
    if (merge)
        std::transform(m_outgoing.begin(), m_outgoing.end(), m_live.begin(), m_outgoing.begin(),
                       [](std::uint8_t own, std::uint8_t live) { return std::max(own, live); });
    int received = m_device.ExchangeDmx(m_outgoing.data(), kChannelCount, m_live.data());
    if (received >= 0) {
        m_liveCount = received;
        PublishLive(true);
    } else if (dxUsbDevice::LostLink(received)) {
        LoseController();
    }
}

void DeviceSession::LoseController() {
    m_device.Close();
    m_connected = false;
    m_connectedFlag = false;
    m_reconnectDelay = kRetryDelayMs;
    Report(SessionEvent::Lost);
}

void DeviceSession::TryToConnect() {
    ConnectResult result = m_device.Connect(dxUsbDevice::kVendorId, dxUsbDevice::kProductId, 0);
    // A controller that stops answering now would hold a closing window for
    // a time-out per request still to come; the link is closed by Stop.
    if (m_stopRequested)
        return;
    if (result != ConnectResult::Connected) {
        m_reconnectDelay = kRetryDelayMs;
        Report(result == ConnectResult::NoAccess ? SessionEvent::NoAccess : SessionEvent::NotFound);
        return;
    }
    // Connect has confirmed the controller with vendor request 1 already.
    // Controllers have always been sent it a second time, after the device
    // information, before live DMX begins; whether their firmware relies on
    // that is not known, so the sequence is kept and its result ignored.
    m_device.VendorRequest(kConnectRequest, 0);
    if (m_stopRequested)
        return;
    m_connected = true;
    m_reconnectDelay = kFirstAttemptDelayMs;
    // The pane shows these from the next exchange on; Grab may take them now.
    int received = m_device.ReadDmx(m_live.data());
    if (received >= 0) {
        m_liveCount = received;
        PublishLive(false);
    }
    m_connectedFlag = true;
    Report(SessionEvent::Connected);
}

void DeviceSession::PublishLive(bool exchanged) {
    std::lock_guard<std::mutex> lock(m_levelsMutex);
    m_sharedLive = m_live;
    m_sharedLiveCount = m_liveCount;
    m_liveFresh = m_liveFresh || exchanged;
}

bool DeviceSession::OnBlock(int blocks) {
    Report(SessionEvent::Progress, blocks);
    return !m_cancel && !m_stopRequested;
}

SessionEvent DeviceSession::TransferEnd(bool ok) const {
    if (ok)
        return SessionEvent::TransferDone;
    return m_cancel || m_stopRequested ? SessionEvent::TransferCanceled
                                       : SessionEvent::TransferFailed;
}

// A failed read leaves the link as it is: only live DMX decides that the
// controller is gone.
SessionEvent DeviceSession::ReadShow(ShowImage& image) {
    return TransferEnd(m_device.ReadImage(image.data(), kImageSize, m_blockHook));
}

SessionEvent DeviceSession::WriteShow(const ShowImage& image) {
    return TransferEnd(m_device.WriteImage(image.data(), kImageSize, m_blockHook));
}

void DeviceSession::Report(SessionEvent event, int blocks) {
    if (m_report)
        m_report({event, blocks});
}
