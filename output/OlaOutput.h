// DMX to one OLA universe from a thread of its own, so a slow or vanished
// olad never holds up the caller. While olad is not running it tries again
// every few seconds; while connected it repeats the last frame every second,
// which is also how it notices olad going away, and asks every second
// whether olad has an output port for the universe, until it has one.
#pragma once

#include "DmxOutput.h"
#include "OlaLink.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class OlaOutput : public DmxOutput {
public:
    static constexpr std::chrono::milliseconds kRetryPeriod{3000};
    static constexpr std::chrono::milliseconds kRepeatPeriod{1000};
    static constexpr std::chrono::milliseconds kPortCheckPeriod{1000};

    // Without a link (the OLA module is missing) the state stays Unavailable.
    OlaOutput(std::unique_ptr<OlaLink> link, unsigned universe,
              std::chrono::milliseconds retryPeriod = kRetryPeriod);
    ~OlaOutput() override;

    void Send(const DmxLevels& levels) override;
    OutputState State() const override { return m_state.load(); }
    unsigned Universe() const { return m_universe; }

private:
    void Run();
    // Asks for the port with the lock let go; true once there is one.
    bool CheckPort(std::unique_lock<std::mutex>& lock);

    std::unique_ptr<OlaLink> m_link;
    const unsigned m_universe;
    const std::chrono::milliseconds m_retryPeriod;
    std::atomic<OutputState> m_state;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    DmxLevels m_latest{}; // guarded by m_mutex, like the two flags
    bool m_fresh = false;
    bool m_quit = false;
    std::thread m_thread;
};
