// The Help menu's commands. The About box is shown through a presenter, so
// that it can be answered without a person at the screen.
#pragma once

#include <functional>
#include <wx/aboutdlg.h>
#include <wx/event.h>

class dxHelpCommands {
public:
    using AboutPresenter = std::function<void(const wxAboutDialogInfo& info)>;

    // Shows the About box with the toolkit's own.
    dxHelpCommands();

    void SetAboutPresenter(AboutPresenter presenter) { m_showAbout = std::move(presenter); }
    void About();

    void BindCommands(wxEvtHandler& frame);

private:
    AboutPresenter m_showAbout;
};
