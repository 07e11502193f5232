/*
 * Puts off making an AUI pane's window until something needs it. Show and MakeIfShownIn both go
 * through Make, which makes the window once, so a null m_window means that the manager has no such
 * pane yet. The caller decides in Show, the text of a saved layout in MakeIfShownIn.
 */
#include "LazyPane.h"

#include <wx/tokenzr.h>

dxLazyPane::dxLazyPane(wxAuiManager& manager, wxAuiPaneInfo info, Maker make)
    : m_manager(manager), m_info(std::move(info)), m_make(std::move(make)) {}

bool dxLazyPane::IsShown() const {
    return m_window && m_manager.GetPane(m_window).IsShown();
}

void dxLazyPane::Show(bool show) {
    // Hiding a pane that is not yet made would otherwise make its window for nothing.
    if (!m_window && !show)
        return;
    Make();
    m_manager.GetPane(m_window).Show(show);
    m_manager.Update();
}

void dxLazyPane::MakeIfShownIn(const wxString& layout) {
    if (LayoutShowsPane(m_manager, layout, m_info.name))
        Make();
}

void dxLazyPane::Make() {
    if (m_window)
        return;
    m_window = m_make(*m_manager.GetManagedWindow());
    m_manager.AddPane(m_window, wxAuiPaneInfo(m_info).Hide());
}

// The manager's own reader takes each pane's part of the layout apart, so
// that this follows whatever the toolkit writes there.
bool LayoutShowsPane(wxAuiManager& manager, const wxString& layout, const wxString& name) {
    wxStringTokenizer parts(layout, "|");
    while (parts.HasMoreTokens()) {
        wxString part = parts.GetNextToken();
        if (!part.StartsWith("name="))
            continue;
        wxAuiPaneInfo pane;
        manager.LoadPaneInfo(part, pane);
        if (pane.name == name)
            return pane.IsShown();
    }
    return false;
}
