/*
 * Sends DMX frames to olad and asks it about output ports, over two separate connections. Connect
 * opens the streaming one; Send uses it and drops it on failure, so a false Send has to be
 * followed by another Connect. CheckOutputPort opens the other at its first question and keeps it
 * as long as answers arrive in time. Nothing here locks, so calls have to come one at a time.
 */
#include "OlaLink.h"

#include <memory>
#include <ola/Callback.h>
#include <ola/Clock.h>
#include <ola/DmxBuffer.h>
#include <ola/client/ClientWrapper.h>
#include <ola/client/StreamingClient.h>

namespace {

constexpr int kPortAnswerMs = 500;
constexpr int kPortPassMs = 50;

void TakeUniverseInfo(OutputPortCheck* check, const ola::client::Result& result,
                      const ola::client::OlaUniverse& universe) {
    // A universe olad does not know has no port either.
    *check = result.Success() && universe.OutputPortCount() > 0 ? OutputPortCheck::kPatched
                                                                : OutputPortCheck::kNotPatched;
}

class StreamingOlaLink : public OlaLink {
public:
    bool Connect() override {
        ola::client::StreamingClient::Options options;
        options.auto_start = false;
        m_client = std::make_unique<ola::client::StreamingClient>(options);
        if (!m_client->Setup()) {
            m_client.reset();
            return false;
        }
        return true;
    }

    bool Send(unsigned universe, const DmxLevels& levels) override {
        if (!m_client)
            return false;
        m_buffer.Set(levels.data(), static_cast<unsigned>(levels.size()));
        if (m_client->SendDmx(universe, m_buffer))
            return true;
        m_client.reset();
        return false;
    }

    OutputPortCheck CheckOutputPort(unsigned universe) override {
        if (!m_info && !ConnectInfo())
            return OutputPortCheck::kUnknown;
        OutputPortCheck check = OutputPortCheck::kUnknown;
        // TakeUniverseInfo writes through a pointer to check, a local of this call. It runs inside
        // RunOnce below, on this same thread, so check needs no lock.
        m_info->GetClient()->FetchUniverseInfo(universe,
                                               ola::NewSingleCallback(&TakeUniverseInfo, &check));
        ola::io::SelectServer& server = *m_info->GetSelectServer();
        // At most ten passes of 50 ms. A pass can return early on socket activity yet counts in
        // full, so 500 ms is the upper limit of the waiting.
        for (int waited = 0; check == OutputPortCheck::kUnknown && waited < kPortAnswerMs;
             waited += kPortPassMs)
            server.RunOnce(ola::TimeInterval(0, kPortPassMs * 1000));
        // An answer that never came may still come: the next question starts
        // on a connection of its own.
        if (check == OutputPortCheck::kUnknown)
            m_info.reset();
        return check;
    }

private:
    bool ConnectInfo() {
        m_info = std::make_unique<ola::client::OlaClientWrapper>(false);
        if (!m_info->Setup()) {
            m_info.reset();
            return false;
        }
        return true;
    }

    std::unique_ptr<ola::client::StreamingClient> m_client;
    // For questions about universes, which the streaming client cannot ask.
    std::unique_ptr<ola::client::OlaClientWrapper> m_info;
    ola::DmxBuffer m_buffer;
};

} // namespace

// The caller owns the object; LoadOlaLink puts it into a unique_ptr. C linkage keeps the name
// unmangled, so that it matches kOlaLinkFactory.
extern "C" OlaLink* rv860ze_NewOlaLink() {
    return new StreamingOlaLink;
}
