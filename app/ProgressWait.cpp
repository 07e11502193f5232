#include "ProgressWait.h"

#include <algorithm>
#include <wx/modalhook.h>
#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

constexpr long kDialogStyle = wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_AUTO_HIDE;

// On GTK the dialog is modal as the toolkit's own dialogs are: a grab keeps
// input from the other windows, which keep their look. Disabled instead,
// as the application-modal progress dialog does it, the editor's window
// would be restyled and drawn anew, greyed as the dialog comes and again as
// it goes, each time holding the event loop up for longer than a frame. A
// dialog without a parent disables nothing; it still stands over the
// application's main window, centred on it.
#ifdef __WXGTK__
std::unique_ptr<wxProgressDialog> MakeDialog(wxWindow*, const wxString& title, const wxString& text,
                                             int maximum) {
    auto dialog = std::make_unique<wxProgressDialog>(title, text, maximum, nullptr, kDialogStyle);
    gtk_window_set_modal(GTK_WINDOW(dialog->GetHandle()), TRUE);
    return dialog;
}
#else
std::unique_ptr<wxProgressDialog> MakeDialog(wxWindow* parent, const wxString& title,
                                             const wxString& text, int maximum) {
    return std::make_unique<wxProgressDialog>(title, text, maximum, parent,
                                              kDialogStyle | wxPD_APP_MODAL);
}
#endif

} // namespace

dxProgressWait::dxProgressWait(wxWindow* parent, const wxString& title, const wxString& text,
                               int maximum, std::function<void()> cancel)
    : m_dialog(MakeDialog(parent, title, text, maximum)), m_cancel(std::move(cancel)),
      m_timer(this) {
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

void dxProgressWait::Finish() {
    m_finished = true;
    if (m_loop.IsRunning())
        m_loop.Exit();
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
