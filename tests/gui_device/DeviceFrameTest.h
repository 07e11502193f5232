// A fresh editor frame per test with the emulated controller plugged in,
// reset to an empty memory, silent output and no faults.
//
// One emulator serves the whole test program: the process-wide libusb
// context is made with the first frame and keeps watching the testbed that
// existed then. It is made first, so it also goes last.
#pragma once

#include "ChannelDisplay.h"
#include "ControllerEmulator.h"
#include "GuiTestSupport.h"

#include <chrono>
#include <memory>
#include <wx/statusbr.h>
#include <wx/timer.h>

class DeviceFrameTest : public EditorFrameTest {
protected:
    using Clock = std::chrono::steady_clock;

    void SetUp() override;
    void TearDown() override;

    static ControllerEmulator& Emulator();
    template <class F> auto Controller(F&& f) { return Emulator().Access(std::forward<F>(f)); }
    int Count(std::uint16_t command);
    void SetFault(EmulatedFault fault);

    wxString DeviceStatus() const { return m_frame->GetStatusBar()->GetStatusText(1); }
    // Pumps until the device status reads text; false after timeoutMs.
    bool WaitForStatus(const wxString& text, int timeoutMs = 4000);
    bool WaitUntilConnected() { return WaitForStatus("Device Connected"); }
    long MillisecondsSince(Clock::time_point start) const;

    // One poll tick sent straight to the frame, as its timer would send it:
    // waits until the device session has run it, then hands the session's
    // reports to the frame. The frame keeps its ticks on a grid and counts
    // these too, so its own timer then stays quiet for as long as they would
    // have taken. False when the session did not get round to it.
    bool Tick(bool deliverReports = true);

    dxChannelDisplay* EditorPane() const;
    dxChannelDisplay* DevicePane() const;
    // The frame's show as a show image, built without a word to the user.
    std::unique_ptr<ShowImage> FrameImage();

    Clock::time_point m_started;
    std::unique_ptr<wxTimer> m_tickTimer;
    std::unique_ptr<wxTimerEvent> m_tick;
};
