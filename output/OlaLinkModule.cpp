/*
 * Implements the link on OLA's StreamingClient, where a null m_client means not connected: Connect
 * fills it, and a failed Setup or SendDmx empties it again.
 */
#include "OlaLink.h"

#include <memory>
#include <ola/DmxBuffer.h>
#include <ola/client/StreamingClient.h>

namespace {

class StreamingOlaLink : public OlaLink {
public:
    bool Connect() override {
        ola::client::StreamingClient::Options options;
        options.auto_start = false;
        // Replaces the client of an earlier Connect, if there is one.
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
        // From here on Send returns false at once until Connect succeeds again.
        m_client.reset();
        return false;
    }

private:
    std::unique_ptr<ola::client::StreamingClient> m_client;
    ola::DmxBuffer m_buffer;
};

} // namespace

extern "C" OlaLink* rv860ze_NewOlaLink() {
    // The caller owns the link; LoadOlaLink puts it into a unique_ptr.
    return new StreamingOlaLink;
}
