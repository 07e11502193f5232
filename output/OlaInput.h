// DMX from one OLA universe, received on a thread of its own so that a slow
// or vanished olad never holds up the caller.
//
// The worker thread, which the input owns, connects to olad, registers for
// the universe and waits for its frames. Each frame goes into the worker's
// own buffer and from there, under a mutex, into the newest frame the
// caller copies out (Latest) whenever it likes: the window on its poll
// timer, without waiting for anything. When olad closes the connection (it
// stopped or restarted) the worker connects again at once and then every
// retry period until olad answers; the newest frame stays meanwhile.
//
// State and Latest may be called from any thread. WaitForFrame blocks and
// is for callers that may wait (the tool, benchmarks), never the window.
// The destructor wakes the worker and joins it, which takes no longer than
// one pass of olad's client library.
#pragma once

#include "DmxInput.h"
#include "OlaInputLink.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class OlaInput : public DmxInput {
public:
    static constexpr std::chrono::milliseconds kRetryPeriod{3000};

    // Without a link (the OLA module is missing) the state stays Unavailable.
    OlaInput(std::unique_ptr<OlaInputLink> link, unsigned universe,
             std::chrono::milliseconds retryPeriod = kRetryPeriod);
    ~OlaInput() override;
    OlaInput(const OlaInput&) = delete;
    OlaInput& operator=(const OlaInput&) = delete;

    InputState State() const override { return m_state.load(); }
    InputFrame Latest() const override;
    unsigned Universe() const { return m_universe; }

    // The newest frame once its sequence is above `after`; false when none
    // came within timeout.
    bool WaitForFrame(std::uint64_t after, std::chrono::milliseconds timeout,
                      InputFrame& frame) const;

private:
    void Run();
    void Listen();
    void Publish();

    std::unique_ptr<OlaInputLink> m_link;
    const unsigned m_universe;
    const std::chrono::milliseconds m_retryPeriod;
    std::atomic<InputState> m_state;
    std::atomic<bool> m_quit{false};

    // The worker's own.
    DmxLevels m_received{};
    int m_receivedChannels = 0;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    std::condition_variable m_wake;
    InputFrame m_latest; // guarded by m_mutex
    std::thread m_thread;
};
