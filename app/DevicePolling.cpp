// The poll timer that finds a controller and keeps it busy with live DMX,
// and the Device menu's live-DMX commands.

#include "ChannelDisplay.h"
#include "ChannelEditor.h"
#include "EditorFrame.h"
#include "ProgressWait.h"

#include <algorithm>

// The tick itself runs on the device session's worker. Here the levels pass
// both ways: the controller's from the last exchange to the "Device DMX"
// pane, the editor's to the next one. Nothing here allocates or waits.
// No tick runs from the start of a transfer until its handler has said how
// it ended, so that a controller lost on the way is only noticed after that,
// as when the transfer held up the window.
void dxEditorFrame::OnPollTimer(wxTimerEvent&) {
    ScheduleNextTick();
    if (m_session.TakeLiveLevels(m_liveLevels, m_liveCount))
        m_deviceDisplay->SetLevels(m_liveLevels);
    m_session.SetOutgoingLevels(m_editor->GetLevels(), m_mergeDmx);
    if (m_transferEnded)
        m_session.RequestTick();
}

// The toolkit re-arms a repeating timer from whenever it got round to the
// last tick, so late ticks add up and live DMX would fall to 23 or 24
// exchanges a second on a busy machine. Each tick is armed instead for its
// slot on a steady grid of the session's period.
void dxEditorFrame::ScheduleNextTick() {
    auto now = std::chrono::steady_clock::now();
    m_nextTick = DeviceSession::NextTick(m_nextTick, now);
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(m_nextTick - now);
    m_pollTimer.StartOnce(std::max(1, static_cast<int>(wait.count())));
}

// What the session reports about the link; transfers are followed by
// RunTransfer. A controller that is there but may not be opened is named in
// the status field, since nothing else would tell the user why it never
// connects.
void dxEditorFrame::OnSessionReport(const SessionReport& report) {
    switch (report.event) {
    case SessionEvent::Connected:
        m_status.ShowDevice(DeviceStatus::kConnected);
        break;
    case SessionEvent::NoAccess:
        m_status.ShowDevice(DeviceStatus::kNoAccess);
        break;
    case SessionEvent::NotFound:
        if (m_status.Device() == DeviceStatus::kNoAccess)
            m_status.ShowDevice(DeviceStatus::kNoDeviceFound);
        break;
    case SessionEvent::Lost:
        m_status.ShowDevice(DeviceStatus::kNoDevice);
        break;
    case SessionEvent::Progress:
        ShowTransferProgress(report.blocks);
        break;
    case SessionEvent::TransferDone:
    case SessionEvent::TransferFailed:
    case SessionEvent::TransferCanceled:
        m_transferEnd = report.event;
        if (m_progressWait)
            m_progressWait->Finish();
        break;
    }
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
