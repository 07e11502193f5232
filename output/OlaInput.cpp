#include "OlaInput.h"

#include <csignal>
#include <pthread.h>

namespace {
// How long one wait for a frame lasts; the worker looks whether it should
// quit in between, besides being woken for it.
constexpr std::chrono::milliseconds kReceiveSlice{1000};
} // namespace

OlaInput::OlaInput(std::unique_ptr<OlaInputLink> link, unsigned universe,
                   std::chrono::milliseconds retryPeriod)
    : m_link(std::move(link)), m_universe(universe), m_retryPeriod(retryPeriod),
      m_state(m_link ? InputState::Connecting : InputState::Unavailable) {
    m_latest.arrival = InputFrame::Clock::now();
    if (m_link)
        m_thread = std::thread(&OlaInput::Run, this);
}

OlaInput::~OlaInput() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_one();
    if (m_link)
        m_link->Wake();
    if (m_thread.joinable())
        m_thread.join();
}

InputFrame OlaInput::Latest() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_latest;
}

bool OlaInput::WaitForFrame(std::uint64_t after, std::chrono::milliseconds timeout,
                            InputFrame& frame) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_arrived.wait_for(lock, timeout, [&] { return m_latest.sequence > after; }))
        return false;
    frame = m_latest;
    return true;
}

void OlaInput::Run() {
    // A write to a socket olad has closed raises SIGPIPE in the writing
    // thread; blocked here, the write fails with EPIPE instead and the rest
    // of the program keeps its own handling of the signal.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    while (!m_quit) {
        if (m_link->Connect(m_universe)) {
            m_state = InputState::Listening;
            Listen();
            if (m_quit)
                return;
            m_state = InputState::NotRunning;
            continue;
        }
        m_state = InputState::NotRunning;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait_for(lock, m_retryPeriod, [this] { return m_quit.load(); });
    }
}

// Until olad closes the connection or the input ends.
void OlaInput::Listen() {
    while (!m_quit) {
        switch (m_link->Receive(kReceiveSlice, m_received, m_receivedChannels)) {
        case ReceiveResult::Frame:
            Publish();
            break;
        case ReceiveResult::Lost:
            return;
        case ReceiveResult::Quiet:
            break;
        }
    }
}

void OlaInput::Publish() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_latest.levels = m_received;
        m_latest.channels = m_receivedChannels;
        ++m_latest.sequence;
        m_latest.arrival = InputFrame::Clock::now();
    }
    m_arrived.notify_all();
}
