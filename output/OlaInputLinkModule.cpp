#include "OlaInputLink.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <ola/Callback.h>
#include <ola/Clock.h>
#include <ola/DmxBuffer.h>
#include <ola/client/ClientWrapper.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long a connected olad may take to confirm the registration.
constexpr std::chrono::milliseconds kRegisterTimeout{3000};

void Nothing() {}

class InputClient : public ola::client::OlaClientWrapper {
public:
    InputClient() : GenericClientWrapper(false) {}

    // Runs what olad closing the connection runs. The close handlers the
    // client library chains together are freed only by running: a client
    // dropped while connected would leave them behind.
    void CloseAsOladWould() {
        if (!m_socket.get())
            return;
        if (ola::io::ConnectedDescriptor::OnCloseCallback* onClose = m_socket->TransferOnClose())
            onClose->Run();
    }
};

class RegisteredOlaInputLink : public OlaInputLink {
public:
    ~RegisteredOlaInputLink() override { Drop(); }

    bool Connect(unsigned universe) override {
        Drop();
        auto wrapper = std::make_unique<InputClient>();
        if (!wrapper->Setup())
            return false;
        wrapper->SetCloseCallback(ola::NewCallback(this, &RegisteredOlaInputLink::OnClosed));
        ola::client::OlaClient* client = wrapper->GetClient();
        client->SetDMXCallback(ola::NewCallback(this, &RegisteredOlaInputLink::OnFrame));
        {
            std::lock_guard<std::mutex> lock(m_wrapperMutex);
            m_wrapper = std::move(wrapper);
        }
        m_universe = universe;
        m_closed = false;
        m_fresh = false;
        m_registration = Registration::Pending;
        client->RegisterUniverse(
            universe, ola::client::REGISTER,
            ola::NewSingleCallback(this, &RegisteredOlaInputLink::OnRegistered));
        Clock::time_point deadline = Clock::now() + kRegisterTimeout;
        while (m_registration == Registration::Pending && RunUntil(deadline)) {
        }
        if (m_registration == Registration::Done && !m_closed)
            return true;
        Drop();
        return false;
    }

    ReceiveResult Receive(std::chrono::milliseconds timeout, DmxLevels& levels,
                          int& channels) override {
        if (!m_wrapper)
            return ReceiveResult::Lost;
        Clock::time_point deadline = Clock::now() + timeout;
        while (!m_fresh && RunUntil(deadline)) {
        }
        // A frame that came just before the connection closed still counts.
        if (m_fresh) {
            m_fresh = false;
            levels = m_frame;
            channels = m_frameChannels;
            return ReceiveResult::Frame;
        }
        return m_closed ? ReceiveResult::Lost : ReceiveResult::Quiet;
    }

    void Wake() override {
        m_woken = true;
        std::lock_guard<std::mutex> lock(m_wrapperMutex);
        // The one call the select server takes from any thread; running a
        // callback ends its wait.
        if (m_wrapper)
            m_wrapper->GetSelectServer()->Execute(ola::NewSingleCallback(&Nothing));
    }

private:
    enum class Registration { Pending, Done, Refused };

    // One pass of the select server, waiting no later than deadline. False
    // when there is no point in another: the time is up, the connection
    // closed, or Wake was called.
    bool RunUntil(Clock::time_point deadline) {
        if (m_woken.exchange(false) || m_closed)
            return false;
        auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        m_wrapper->GetSelectServer()->RunOnce(
            ola::TimeInterval(static_cast<int32_t>(left.count() / 1000000),
                              static_cast<int32_t>(left.count() % 1000000)));
        return !m_closed;
    }

    void OnRegistered(const ola::client::Result& result) {
        m_registration = result.Success() ? Registration::Done : Registration::Refused;
    }

    // Several frames read at once leave the newest.
    void OnFrame(const ola::client::DMXMetadata& metadata, const ola::DmxBuffer& dmx) {
        if (metadata.universe != m_universe)
            return;
        unsigned length = std::min<unsigned>(dmx.Size(), kChannelCount);
        m_frame.fill(0);
        dmx.Get(m_frame.data(), &length);
        m_frameChannels = static_cast<int>(length);
        m_fresh = true;
    }

    void OnClosed() { m_closed = true; }

    // Outside every callback of the wrapper: it goes with its socket.
    void Drop() {
        std::unique_ptr<InputClient> gone;
        {
            std::lock_guard<std::mutex> lock(m_wrapperMutex);
            gone = std::move(m_wrapper);
        }
        if (gone && !m_closed)
            gone->CloseAsOladWould();
    }

    // Written only by the receiving thread; Wake reads it under the mutex.
    std::mutex m_wrapperMutex;
    std::unique_ptr<InputClient> m_wrapper;
    std::atomic<bool> m_woken{false};

    unsigned m_universe = 0;
    Registration m_registration = Registration::Pending;
    bool m_closed = false;
    bool m_fresh = false;
    DmxLevels m_frame{};
    int m_frameChannels = 0;
};

} // namespace

extern "C" OlaInputLink* rv860ze_NewOlaInputLink() {
    return new RegisteredOlaInputLink;
}
