// Runs an action once a window has stood on the screen in one place for a
// moment. A window manager may first put a new window by its own rule and
// the window then move itself where it belongs; a dialog opened in between
// would be centred over where the window no longer is.
#pragma once

#include <functional>
#include <wx/gdicmn.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

class dxWhenWindowSettles : public wxTimer {
public:
    dxWhenWindowSettles(wxWindow& window, std::function<void()> action);

protected:
    void Notify() override;

private:
    static constexpr int kLookMs = 50;
    // Looks in one place that count as settled, and the most looks taken
    // before the action runs all the same.
    static constexpr int kStillLooks = 4;
    static constexpr int kMostLooks = 40;

    wxWeakRef<wxWindow> m_window;
    std::function<void()> m_action;
    wxRect m_place;
    int m_still = 0;
    int m_looks = 0;
};
