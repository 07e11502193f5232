// Waiting for work that runs on another thread, under a progress dialog with
// Cancel, in an event loop of its own: the window keeps drawing and its
// timers (live DMX among them) keep running, while the dialog, modal to the
// application, keeps every other command out until the work has ended.
//
// The dialog announces itself to the modal dialog hooks as a modal dialog
// would; a hook that answers wxID_CANCEL cancels the work as soon as the
// wait begins.
#pragma once

#include "ProgressDialog.h"

#include <functional>
#include <memory>
#include <wx/evtloop.h>
#include <wx/string.h>
#include <wx/timer.h>

class dxProgressWait : public wxEvtHandler {
public:
    // Asked every kPollMs with nothing; sets the value and text to show and
    // returns true once the work has ended.
    using Poll = std::function<bool(int& value, wxString& text)>;

    static constexpr int kPollMs = 50;

    // cancel is called, on this thread, when the user cancels; the work then
    // still has to end by itself.
    dxProgressWait(wxWindow* parent, const wxString& title, const wxString& text, int maximum,
                   std::function<void()> cancel);
    ~dxProgressWait() override;

    // Returns a turn of the loop after Finish was called (or, with poll,
    // after it says so).
    void Run(Poll poll = {});
    void Update(int value, const wxString& text);
    void Finish();
    // As the dialog's Cancel button.
    void Cancel();

private:
    void OnPollTimer(wxTimerEvent& event);

    std::unique_ptr<dxProgressDialog> m_dialog;
    std::function<void()> m_cancel;
    Poll m_poll;
    wxGUIEventLoop m_loop;
    wxTimer m_timer;
    bool m_finished = false;
    bool m_canceled = false;
    bool m_updating = false;
    int m_hookAnswer = wxID_NONE;
};
