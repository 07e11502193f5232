// The one wait the editor's window can be under: work on another thread (a
// transfer, an export) under a progress dialog, and a close of the window
// asked meanwhile. Such a close cannot be carried out at once, since the
// command that waits still runs below the dialog's loop: it cancels the
// work, and the window closes once that command has returned.
#pragma once

#include "ProgressWait.h"

#include <functional>
#include <wx/string.h>

class wxCloseEvent;
class wxTopLevelWindow;

// The wait as the rooms whose commands wait use it.
class dxWaiting {
public:
    // Waits under a progress dialog over the window, as dxProgressWait::Run
    // does, until Finish (or, with poll, until it says so).
    virtual void Run(const wxString& title, const wxString& text, int maximum,
                     std::function<void()> cancel, dxProgressWait::Poll poll) = 0;
    virtual void Update(int value, const wxString& text) = 0;
    virtual void Finish() = 0;
    // From a close put off during a wait until it is carried out: the
    // command that waited then ends without a word.
    virtual bool IsClosing() const = 0;
    // Runs a command that may wait; a close put off meanwhile is carried
    // out once it returns.
    virtual void RunCommand(const std::function<void()>& command) = 0;

protected:
    ~dxWaiting() = default;
};

class dxWindowWait : public dxWaiting {
public:
    explicit dxWindowWait(wxTopLevelWindow& window) : m_window(window) {}
    dxWindowWait(const dxWindowWait&) = delete;
    dxWindowWait& operator=(const dxWindowWait&) = delete;

    void Run(const wxString& title, const wxString& text, int maximum, std::function<void()> cancel,
             dxProgressWait::Poll poll = {}) override;
    void Update(int value, const wxString& text) override;
    void Finish() override;

    bool IsWaiting() const { return m_wait != nullptr; }
    bool IsClosing() const override { return m_closing; }

    // The close sequence's first step. A close that may be refused, asked
    // during a wait, cancels the work and is put off (the event vetoed);
    // true when it was.
    bool PutOffClose(wxCloseEvent& event);
    void RunCommand(const std::function<void()>& command) override;

private:
    wxTopLevelWindow& m_window;
    dxProgressWait* m_wait = nullptr;
    bool m_closing = false;
};
