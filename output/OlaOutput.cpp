#include "OlaOutput.h"

#include <algorithm>
#include <csignal>
#include <pthread.h>

OlaOutput::OlaOutput(std::unique_ptr<OlaLink> link, unsigned universe,
                     std::chrono::milliseconds retryPeriod)
    : m_link(std::move(link)), m_universe(universe), m_retryPeriod(retryPeriod),
      m_state(m_link ? OutputState::Connecting : OutputState::Unavailable) {
    if (m_link)
        m_thread = std::thread(&OlaOutput::Run, this);
}

OlaOutput::~OlaOutput() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void OlaOutput::Send(const DmxLevels& levels) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A frame equal to the one already taken needs no wake-up, since the periodic repeat sends
        // it again.
        if (levels == m_latest && !m_fresh)
            return;
        m_latest = levels;
        m_fresh = true;
    }
    m_wake.notify_one();
}

void OlaOutput::Run() {
    // A write to a socket olad has closed raises SIGPIPE in the writing
    // thread; blocked here, the write fails with EPIPE instead and the rest
    // of the program keeps its own handling of the signal.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    using Clock = std::chrono::steady_clock;
    bool connected = false;
    bool patched = false; // since the last connect
    Clock::time_point nextTry = Clock::now();
    Clock::time_point nextRepeat = Clock::now();
    Clock::time_point nextPortCheck = Clock::now();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_quit) {
        Clock::time_point now = Clock::now();
        if (!connected && now >= nextTry) {
            lock.unlock();
            connected = m_link->Connect();
            lock.lock();
            if (!connected)
                m_state = OutputState::NotRunning;
            nextTry = now + m_retryPeriod;
            m_fresh = m_fresh || connected;
            patched = false;
            nextPortCheck = now;
        }
        if (connected && !patched && now >= nextPortCheck) {
            patched = CheckPort(lock);
            nextPortCheck = Clock::now() + kPortCheckPeriod;
        }
        if (connected && (m_fresh || now >= nextRepeat)) {
            DmxLevels frame = m_latest;
            m_fresh = false;
            lock.unlock();
            connected = m_link->Send(m_universe, frame);
            lock.lock();
            nextRepeat = Clock::now() + kRepeatPeriod;
            if (!connected) {
                m_state = OutputState::NotRunning;
                m_fresh = true;
                nextTry = Clock::now() + m_retryPeriod;
            }
        }
        if (m_quit || (m_fresh && connected))
            continue;
        Clock::time_point wake = connected ? nextRepeat : nextTry;
        if (connected && !patched)
            wake = std::min(wake, nextPortCheck);
        m_wake.wait_until(lock, wake);
    }
}

// olad not answering in time says nothing about the port; the frames still
// go out, so the output counts as connected until an answer says otherwise.
bool OlaOutput::CheckPort(std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    OutputPortCheck check = m_link->CheckOutputPort(m_universe);
    lock.lock();
    m_state =
        check == OutputPortCheck::kNotPatched ? OutputState::NoOutputPort : OutputState::Connected;
    return check == OutputPortCheck::kPatched;
}
