#include "ProgressWait.h"

#include <algorithm>
#include <wx/modalhook.h>

dxProgressWait::dxProgressWait(wxWindow* parent, const wxString& title, const wxString& text,
                               int maximum, std::function<void()> cancel)
    : m_dialog(std::make_unique<dxProgressDialog>(parent, title, text, maximum)),
      m_cancel(std::move(cancel)), m_timer(this) {
    Bind(wxEVT_TIMER, &dxProgressWait::OnPollTimer, this);
    m_hookAnswer = wxModalDialogHook::CallEnter(m_dialog.get());
}

dxProgressWait::~dxProgressWait() {
    m_timer.Stop();
    if (m_hookAnswer == wxID_NONE)
        wxModalDialogHook::CallExit(m_dialog.get());
}

// The timer also notices the Cancel button while no progress comes, as
// when the controller keeps the worker waiting out a time-out.
void dxProgressWait::Run(Poll poll) {
    m_poll = std::move(poll);
    if (m_hookAnswer == wxID_CANCEL)
        Cancel();
    m_timer.Start(kPollMs);
    while (!m_finished)
        m_loop.Run();
    m_timer.Stop();
}

// The dialog's Update lets the toolkit handle pending events, which may
// bring the next report here again, hence the guard.
void dxProgressWait::Update(int value, const wxString& text) {
    if (m_finished || m_updating)
        return;
    m_updating = true;
    if (!m_dialog->Update(std::min(value, m_dialog->GetRange()), text))
        Cancel();
    m_updating = false;
}

// The wait ends a turn of the loop later, so that the dialog's going is
// drawn apart from whatever the caller does next.
void dxProgressWait::Finish() {
    if (m_finished)
        return;
    m_finished = true;
    CallAfter([this] {
        if (m_loop.IsRunning())
            m_loop.Exit();
    });
}

void dxProgressWait::Cancel() {
    if (m_canceled)
        return;
    m_canceled = true;
    if (m_cancel)
        m_cancel();
}

void dxProgressWait::OnPollTimer(wxTimerEvent&) {
    if (m_dialog->WasCancelled())
        Cancel();
    if (!m_poll)
        return;
    int value = 0;
    wxString text;
    bool done = m_poll(value, text);
    Update(value, text);
    if (done)
        Finish();
}
