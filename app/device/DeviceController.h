// The controller link as the editor's window uses it: the device session and
// its poll timer, the live levels both ways, the state of a transfer, and
// what the status bar says about the link.
//
// Everything here runs on the window's thread. The session's reports come
// on its worker thread and are posted to this one (by default through
// CallAfter, which also runs while a modal dialog has its own event loop),
// so that without Start the controller is stepped by hand: Poll is what the
// timer calls, and the session's Tick what the worker runs.
#pragma once

#include "DeviceSession.h"
#include "StatusFields.h"
#include "WindowWait.h"

#include <functional>
#include <optional>
#include <wx/event.h>
#include <wx/timer.h>

// What one poll brought.
struct dxDevicePolled {
    // The controller's levels, when an exchange since the last poll
    // carried some.
    std::optional<DmxLevels> liveLevels;
};

// No tick runs from the start of a transfer until its handler has said how
// it ended, so that a controller lost on the way is only noticed after that,
// as when the transfer held up the window.
enum class TransferState {
    kNone,     // live DMX runs
    kRunning,  // the session moves the blocks; the window waits
    kSettling, // the wait is over; ticks resume with the next event
};

class dxDeviceController : public wxEvtHandler {
public:
    // Hands a report's work to the window's thread.
    using Poster = std::function<void(std::function<void()> work)>;

    // On the process-wide libusb access; the poll timer's events go to
    // timerOwner as timerId, whose handler calls Poll. Transfers wait under
    // wait, and the link's status goes to status.
    dxDeviceController(dxWaiting& wait, dxDeviceStatusBar& status, wxEvtHandler& timerOwner,
                       int timerId);
    // On the given access, with the reports' work handed over by post; the
    // poll timer is the caller's to drive through Poll.
    dxDeviceController(dxWaiting& wait, dxDeviceStatusBar& status, UsbAccess& usb, Poster post);
    ~dxDeviceController() override;
    dxDeviceController(const dxDeviceController&) = delete;
    dxDeviceController& operator=(const dxDeviceController&) = delete;

    // The poll timer and the session's worker; Stop ends both, the worker
    // after the operation under way.
    void Start();
    void Stop();

    DeviceSession& Session() { return m_session; }
    bool IsConnected() const { return m_session.IsConnected(); }

    // One poll: the levels pass both ways, the controller's from the last
    // exchange back to the caller, toSend (the Editor pane's) to the next
    // one, and the next tick is asked for unless a transfer holds them.
    // Nothing here allocates or waits.
    dxDevicePolled Poll(const DmxLevels& toSend);
    // What the session reports, on the window's thread.
    void OnReport(const SessionReport& report);

    // What the status bar says about the link; the transfers' handlers say
    // how theirs went through here too.
    void ShowStatus(DeviceStatus status);
    DeviceStatus Status() const { return m_status; }

    bool IsMerging() const { return m_merge; }
    void ToggleMerge() { m_merge = !m_merge; }
    // The controller's last live levels; false before any reply carried some.
    bool LiveLevels(DmxLevels& levels) const;

    // Runs a transfer that start began under the wait, and returns how it
    // ended.
    SessionEvent RunTransfer(const wxString& title, bool started);
    TransferState Transfer() const { return m_transfer; }

private:
    void ScheduleNextTick();

    dxWaiting& m_wait;
    dxDeviceStatusBar& m_statusBar;
    Poster m_post;
    wxTimer m_pollTimer;
    DeviceSession::Clock::time_point m_nextTick{};
    DeviceSession m_session;
    int m_liveCount = 0;
    DmxLevels m_liveLevels{};
    bool m_merge = true;
    DeviceStatus m_status = DeviceStatus::kNoDeviceFound;
    TransferState m_transfer = TransferState::kNone;
    SessionEvent m_transferEnd = SessionEvent::TransferFailed;
};
