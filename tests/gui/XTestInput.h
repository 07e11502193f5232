// Input that wxUIActionSimulator cannot send, sent as a user's devices send
// it: through the X server's XTest extension, on its own connection.
#pragma once

struct _XDisplay;

class XTestInput {
public:
    XTestInput();
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    // Turns the wheel at the pointer by notches, positive away from the
    // user (which scrolls up).
    void Wheel(int notches);

private:
    _XDisplay* m_display;
};
