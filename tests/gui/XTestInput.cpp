/*
 * Turns wheel notches into fake button events, sent over an X connection of its own that lasts as
 * long as the object.
 */
#include "XTestInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <cstdlib>

namespace {
// X reports the wheel as buttons 4 (away from the user) and 5 (towards).
constexpr unsigned kWheelAway = 4;
constexpr unsigned kWheelTowards = 5;
} // namespace

XTestInput::XTestInput() : m_display(XOpenDisplay(nullptr)) {
    if (!m_display)
        std::abort();
}

XTestInput::~XTestInput() {
    XCloseDisplay(m_display);
}

void XTestInput::Wheel(int notches) {
    unsigned button = notches > 0 ? kWheelAway : kWheelTowards;
    // A count of -2 sends two press and release pairs of button 5; zero sends nothing.
    for (int i = 0; i < std::abs(notches); ++i) {
        XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    }
    XFlush(m_display);
}
