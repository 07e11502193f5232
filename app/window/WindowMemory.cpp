#include "WindowMemory.h"

#include <wx/config.h>
#include <wx/display.h>
#include <wx/persist/toplevel.h>

namespace {
const char* const kLayoutKey = "/Layout/Panes";
} // namespace

dxWindowMemory::dxWindowMemory(wxTopLevelWindow& window, wxAuiManager& manager)
    : m_window(window), m_manager(manager) {}

// The first start shows the window whole and centred on its display, even on
// a screen smaller than the window's first size; later starts come back
// where the user left it (the toolkit keeps a remembered place on a display).
void dxWindowMemory::Restore(const LayoutPreparer& prepare) {
    int display = wxDisplay::GetFromWindow(&m_window);
    wxRect area = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
    wxSize size = m_window.GetSize();
    size.DecTo(area.GetSize());
    m_window.SetSize(size);
    if (!wxPersistentRegisterAndRestore(&m_window, m_window.GetName())) {
        m_window.CentreOnScreen();
        m_firstPlace = m_window.GetRect();
        m_window.Bind(wxEVT_MOVE, &dxWindowMemory::KeepFirstPlace, this);
    }

    wxString layout;
    if (wxConfigBase::Get()->Read(kLayoutKey, &layout) && !layout.empty()) {
        prepare(layout);
        m_manager.LoadPerspective(layout);
    }
}

// A window manager may place a new window by its own rule and pass over the
// place asked for before the window was shown (openbox puts it in the
// corner). The first move it reports says it has placed the window; asked
// again then, it moves the window where the first start wants it. The size
// goes with the place, since a move alone may take the size the toolkit last
// heard of, which during mapping can be the smallest allowed.
void dxWindowMemory::KeepFirstPlace(wxMoveEvent& event) {
    event.Skip();
    m_window.Unbind(wxEVT_MOVE, &dxWindowMemory::KeepFirstPlace, this);
    m_window.CallAfter([this] { m_window.SetSize(m_firstPlace); });
}

void dxWindowMemory::RememberPaneLayout() {
    wxConfigBase::Get()->Write(kLayoutKey, m_manager.SavePerspective());
}
