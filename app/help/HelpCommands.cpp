/*
 * Shows the About box on wxID_ABOUT through a replaceable presenter, which starts out as the
 * toolkit's wxAboutBox.
 */
#include "HelpCommands.h"

#include "AboutInfo.h"

dxHelpCommands::dxHelpCommands()
    : m_showAbout([](const wxAboutDialogInfo& info) { wxAboutBox(info); }) {}

void dxHelpCommands::About() {
    m_showAbout(EditorAboutInfo());
}

void dxHelpCommands::BindCommands(wxEvtHandler& frame) {
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { About(); }, wxID_ABOUT);
}
