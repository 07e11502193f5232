/*
 * Compares the window's screen rectangle between timer ticks, then runs the action once.
 */
#include "WhenWindowSettles.h"

dxWhenWindowSettles::dxWhenWindowSettles(wxWindow& window, std::function<void()> action)
    : m_window(&window), m_action(std::move(action)) {
    Start(kLookMs);
}

// A window closed before it settled takes its action with it.
void dxWhenWindowSettles::Notify() {
    if (!m_window) {
        Stop();
        return;
    }
    wxRect place = m_window->GetScreenRect();
    bool still = m_window->IsShownOnScreen() && place == m_place;
    m_still = still ? m_still + 1 : 0;
    m_place = place;
    // A shown window settles at the fifth look, about 250 ms, as the first only records its place.
    if (m_still < kStillLooks && ++m_looks < kMostLooks)
        return;
    // Stopped first, or a modal dialog in the action would let ticks repeat it.
    Stop();
    m_action();
}
