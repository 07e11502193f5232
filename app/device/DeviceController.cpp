#include "DeviceController.h"

#include <algorithm>
#include <wx/translation.h>

namespace {
DeviceSession::Reporter PostedTo(const dxDeviceController::Poster& post,
                                 dxDeviceController& controller) {
    return [post, &controller](const SessionReport& report) {
        post([&controller, report] { controller.OnReport(report); });
    };
}

// What a transfer's progress dialog says after so many blocks.
wxString TransferProgressText(int blocks) {
    return wxString::Format(_("Block %d of %d"), blocks, DeviceSession::kImageBlocks);
}
} // namespace

dxDeviceController::dxDeviceController(dxWaiting& wait, dxDeviceStatusBar& status,
                                       wxEvtHandler& timerOwner, int timerId)
    : m_wait(wait), m_statusBar(status),
      m_post([this](std::function<void()> work) { CallAfter(std::move(work)); }),
      m_pollTimer(&timerOwner, timerId), m_session(PostedTo(m_post, *this)) {}

dxDeviceController::dxDeviceController(dxWaiting& wait, dxDeviceStatusBar& status, UsbAccess& usb,
                                       Poster post)
    : m_wait(wait), m_statusBar(status), m_post(std::move(post)), m_pollTimer(this),
      m_session(usb, PostedTo(m_post, *this)) {}

// The worker ends first, so that no report is on its way while the window goes.
dxDeviceController::~dxDeviceController() {
    Stop();
}

void dxDeviceController::Start() {
    m_pollTimer.Start(DeviceSession::kPollPeriodMs);
    m_session.Start();
}

void dxDeviceController::Stop() {
    m_pollTimer.Stop();
    m_session.Stop();
}

dxDevicePolled dxDeviceController::Poll(const DmxLevels& toSend) {
    ScheduleNextTick();
    dxDevicePolled polled;
    if (m_session.TakeLiveLevels(m_liveLevels, m_liveCount))
        polled.liveLevels = m_liveLevels;
    m_session.SetOutgoingLevels(toSend, m_merge);
    if (m_transfer == TransferState::kNone)
        m_session.RequestTick();
    return polled;
}

// The toolkit re-arms a repeating timer from whenever it got round to the
// last tick, so late ticks add up and live DMX would fall to 23 or 24
// exchanges a second on a busy machine. Each tick is armed instead for its
// slot on a steady grid of the session's period.
void dxDeviceController::ScheduleNextTick() {
    auto now = DeviceSession::Clock::now();
    m_nextTick = DeviceSession::NextTick(m_nextTick, now);
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(m_nextTick - now);
    m_pollTimer.StartOnce(std::max(1, static_cast<int>(wait.count())));
}

void dxDeviceController::ShowStatus(DeviceStatus status) {
    m_status = status;
    m_statusBar.ShowDevice(status);
}

bool dxDeviceController::LiveLevels(DmxLevels& levels) const {
    if (m_liveCount == 0)
        return false;
    levels = m_liveLevels;
    return true;
}

// Transfers are followed by RunTransfer. A controller that is there but may
// not be opened is named in the status field, since nothing else would tell
// the user why it never connects; the field keeps saying so until an
// attempt finds none at all.
void dxDeviceController::OnReport(const SessionReport& report) {
    switch (report.event) {
    case SessionEvent::Connected:
        ShowStatus(DeviceStatus::kConnected);
        break;
    case SessionEvent::NoAccess:
        ShowStatus(DeviceStatus::kNoAccess);
        break;
    case SessionEvent::NotFound:
        if (m_status == DeviceStatus::kNoAccess)
            ShowStatus(DeviceStatus::kNoDeviceFound);
        break;
    case SessionEvent::Lost:
        ShowStatus(DeviceStatus::kNoDevice);
        break;
    case SessionEvent::Progress:
        if (m_transfer == TransferState::kRunning)
            m_wait.Update(report.blocks, TransferProgressText(report.blocks));
        break;
    case SessionEvent::TransferDone:
    case SessionEvent::TransferFailed:
    case SessionEvent::TransferCanceled:
        m_transferEnd = report.event;
        if (m_transfer == TransferState::kRunning)
            m_wait.Finish();
        break;
    }
}

// Ticks resume with the next event: with the message that the handler
// shows, or after the handler when it shows none. A transfer that the
// handler starts next (the export after its backup) keeps them stopped, and
// this transfer's late resumption then finds it running.
SessionEvent dxDeviceController::RunTransfer(const wxString& title, bool started) {
    if (!started)
        return SessionEvent::TransferFailed;
    m_transfer = TransferState::kRunning;
    m_wait.Run(title, TransferProgressText(0), DeviceSession::kImageBlocks,
               [this] { m_session.Cancel(); }, {});
    m_transfer = TransferState::kSettling;
    m_post([this] {
        if (m_transfer == TransferState::kSettling)
            m_transfer = TransferState::kNone;
    });
    return m_transferEnd;
}
