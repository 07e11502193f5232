/*
 * Resets the one shared emulator, builds an editor frame on it, and lets tests drive and observe
 * both. Tests change the controller's state, then let the frame react by pumping events in real
 * time or by sending ticks by hand. SetUp asks for no reset of command counts, so compare them
 * with an earlier reading.
 */
#include "DeviceFrameTest.h"

#include "CommandIds.h"

#include <wx/app.h>

void DeviceFrameTest::SetUp() {
    Controller([](ControllerModel& m) {
        m.Memory().fill(0xFF);
        m.OutputLevels().fill(0);
        m.SetFault(EmulatedFault::None);
        m.SetBlockFault(-1, EmulatedFault::None);
        m.RefuseVendorRequest(false);
    });
    // An earlier test may have left the controller unplugged.
    if (!Emulator().IsPlugged())
        Emulator().Plug();
    m_started = Clock::now();
    EditorFrameTest::SetUp();
    // Never started: it only lends its id to the event that Tick sends.
    m_tickTimer = std::make_unique<wxTimer>(m_frame, kIdPollTimer);
    m_tick = std::make_unique<wxTimerEvent>(*m_tickTimer);
}

void DeviceFrameTest::TearDown() {
    // The event refers to the timer and the timer to the frame, so they go in that order.
    m_tick.reset();
    m_tickTimer.reset();
    EditorFrameTest::TearDown();
}

ControllerEmulator& DeviceFrameTest::Emulator() {
    static ControllerEmulator emulator;
    return emulator;
}

int DeviceFrameTest::Count(std::uint16_t command) {
    return Controller([command](ControllerModel& m) { return m.CommandCount(command); });
}

void DeviceFrameTest::SetFault(EmulatedFault fault) {
    Controller([fault](ControllerModel& m) { m.SetFault(fault); });
}

bool DeviceFrameTest::WaitForStatus(const wxString& text, int timeoutMs) {
    return PumpUntil([&] { return DeviceStatus() == text; }, timeoutMs);
}

long DeviceFrameTest::MillisecondsSince(Clock::time_point start) const {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

bool DeviceFrameTest::Tick(bool deliverReports) {
    m_frame->ProcessWindowEvent(*m_tick);
    DeviceSession& session = m_frame->Session();
    // Read after the event is handled, so that the number covers the tick just requested.
    bool ran = session.WaitForTick(session.LastTickRequested(), std::chrono::seconds(5));
    if (deliverReports)
        wxTheApp->ProcessPendingEvents();
    return ran;
}

dxChannelDisplay* DeviceFrameTest::EditorPane() const {
    return dynamic_cast<dxChannelDisplay*>(wxWindow::FindWindowById(6063, m_frame));
}

dxChannelDisplay* DeviceFrameTest::DevicePane() const {
    return dynamic_cast<dxChannelDisplay*>(wxWindow::FindWindowById(6062, m_frame));
}

std::unique_ptr<ShowImage> DeviceFrameTest::FrameImage() {
    auto image = std::make_unique<ShowImage>();
    // A failed build marks the test as failed but still returns the image.
    EXPECT_TRUE(::BuildImage(m_frame->GetShow(), image->data()));
    return image;
}
