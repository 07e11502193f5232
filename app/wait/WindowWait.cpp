#include "WindowWait.h"

#include <wx/toplevel.h>

void dxWindowWait::Run(const wxString& title, const wxString& text, int maximum,
                       std::function<void()> cancel, dxProgressWait::Poll poll) {
    dxProgressWait wait(&m_window, title, text, maximum, std::move(cancel));
    m_wait = &wait;
    wait.Run(std::move(poll));
    m_wait = nullptr;
}

// Progress may still come after the wait has ended; it has nowhere to go.
void dxWindowWait::Update(int value, const wxString& text) {
    if (m_wait)
        m_wait->Update(value, text);
}

void dxWindowWait::Finish() {
    if (m_wait)
        m_wait->Finish();
}

bool dxWindowWait::PutOffClose(wxCloseEvent& event) {
    if (!m_wait || !event.CanVeto())
        return false;
    m_closing = true;
    m_wait->Cancel();
    event.Veto();
    return true;
}

// The close is asked anew, so that the show's "save changes?" question
// comes as with any other close; kept from it, the window stays and the
// next command runs to its end.
void dxWindowWait::RunCommand(const std::function<void()>& command) {
    command();
    if (!m_closing)
        return;
    m_closing = false;
    m_window.Close();
}
