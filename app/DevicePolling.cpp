// The poll timer that finds a controller and keeps it busy with live DMX,
// and the Device menu's live-DMX commands.

#include "ChannelDisplay.h"
#include "ChannelEditor.h"
#include "EditorFrame.h"

#include <algorithm>

namespace {
constexpr std::chrono::milliseconds kTick(dxEditorFrame::kPollPeriodMs);
constexpr int kRetryDelayMs = 5000;
constexpr std::uint8_t kConnectRequest = 1;
// -1 is one garbled answer; -2 and below mean the pipes themselves failed.
constexpr int kLostLinkCode = -2;

const char kNoAccessText[] = "No Access";
const char kNoDeviceFoundText[] = "No Device found";
} // namespace

void dxEditorFrame::OnPollTimer(wxTimerEvent&) {
    ScheduleNextTick();
    if (m_connected)
        ExchangeLiveDmx();
    else if (m_reconnectDelay > kPollPeriodMs)
        m_reconnectDelay -= kPollPeriodMs;
    else
        TryToConnect();
}

// The toolkit re-arms a repeating timer from whenever it got round to the
// last tick, so late ticks add up and live DMX would fall to 23 or 24
// exchanges a second on a busy machine. Each tick is armed instead for its
// slot on a steady 40 ms grid; after a long block (a transfer, a time-out)
// the grid starts over rather than catching up in a burst.
void dxEditorFrame::ScheduleNextTick() {
    auto now = std::chrono::steady_clock::now();
    m_nextTick += kTick;
    if (m_nextTick <= now)
        m_nextTick = now + kTick;
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(m_nextTick - now);
    m_pollTimer.StartOnce(std::max(1, static_cast<int>(wait.count())));
}

// Runs 25 times a second, so it works on fixed arrays only. A garbled reply
// (-1) is simply retried on the next tick.
void dxEditorFrame::ExchangeLiveDmx() {
    DmxLevels outgoing = m_editor->GetLevels();
    if (m_mergeDmx)
        std::transform(outgoing.begin(), outgoing.end(), m_liveLevels.begin(), outgoing.begin(),
                       [](std::uint8_t own, std::uint8_t live) { return std::max(own, live); });
    int received = m_device.ExchangeDmx(outgoing.data(), kChannelCount, m_liveLevels.data());
    if (received >= 0) {
        m_liveCount = received;
        m_deviceDisplay->SetLevels(m_liveLevels);
    } else if (received <= kLostLinkCode) {
        m_device.Close();
        m_connected = 0;
        m_reconnectDelay = kRetryDelayMs;
        SetStatusText("No Device", 1);
    }
}

// A controller that is there but may not be opened is named in the status
// field, since nothing else would tell the user why it never connects.
void dxEditorFrame::TryToConnect() {
    if (!m_device.Connect(dxUsbDevice::kVendorId, dxUsbDevice::kProductId, 0)) {
        m_reconnectDelay = kRetryDelayMs;
        if (m_device.AccessDenied())
            SetStatusText(kNoAccessText, 1);
        else if (GetStatusBar()->GetStatusText(1) == kNoAccessText)
            SetStatusText(kNoDeviceFoundText, 1);
        return;
    }
    m_device.VendorRequest(kConnectRequest, 0);
    m_connected = 1;
    m_reconnectDelay = kFirstAttemptDelayMs;
    SetStatusText("Device Connected", 1);
    int received = m_device.ReadDmx(m_liveLevels.data());
    if (received >= 0)
        m_liveCount = received;
}

void dxEditorFrame::OnViewDmx(wxCommandEvent&) {
    m_auiManager.GetPane(m_deviceDisplay).Show();
    m_auiManager.Update();
}

void dxEditorFrame::OnMergeDmx(wxCommandEvent&) {
    m_mergeDmx = !m_mergeDmx;
}

void dxEditorFrame::OnUpdateMergeDmx(wxUpdateUIEvent& event) {
    event.Check(m_mergeDmx);
}

void dxEditorFrame::OnGrabDmx(wxCommandEvent&) {
    if (m_liveCount != 0)
        m_editor->SetLevels(m_liveLevels);
}
