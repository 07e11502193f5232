#include "WindowMemory.h"

#include "FirstAllocation.h"

#include <algorithm>
#include <map>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/persist/toplevel.h>

namespace {
const char* const kLayoutKey = "/Layout/Panes";

wxRect DisplayAreaOf(const wxWindow& window) {
    int display = wxDisplay::GetFromWindow(&window);
    return wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
}

// A layout holds each pane's caption as it was when it was saved, perhaps in
// another language; the panes keep the captions this run gave them.
void LoadKeepingCaptions(wxAuiManager& manager, const wxString& layout) {
    wxAuiPaneInfoArray& panes = manager.GetAllPanes();
    std::map<wxString, wxString> captions;
    for (size_t i = 0; i < panes.GetCount(); ++i)
        captions[panes[i].name] = panes[i].caption;
    manager.LoadPerspective(layout, false);
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        auto found = captions.find(panes[i].name);
        if (found != captions.end())
            panes[i].Caption(found->second);
    }
    manager.Update();
}
} // namespace

dxWindowMemory::dxWindowMemory(wxTopLevelWindow& window, wxAuiManager& manager)
    : m_window(window), m_manager(manager) {}

// The first start shows the window whole and centred on its display, even on
// a screen smaller than the window's first size; later starts come back
// where the user left it (the toolkit keeps a remembered place on a display).
// The layout comes first, since the panes it shows may need a larger window.
void dxWindowMemory::Restore(const LayoutPreparer& prepare) {
    m_leastClientSize = m_window.GetMinClientSize();
    wxSize size = m_window.GetSize();
    size.DecTo(DisplayAreaOf(m_window).GetSize());
    m_window.SetSize(size);

    wxString layout;
    if (wxConfigBase::Get()->Read(kLayoutKey, &layout) && !layout.empty()) {
        prepare(layout);
        LoadKeepingCaptions(m_manager, layout);
    }
    m_writtenLayout = m_manager.SavePerspective();
    KeepPanesWhole();

    if (!wxPersistentRegisterAndRestore(&m_window, m_window.GetName())) {
        m_window.CentreOnScreen();
        m_firstPlace = m_window.GetRect();
        m_window.Bind(wxEVT_MOVE, &dxWindowMemory::KeepFirstPlace, this);
    }
    GiveFirstAllocation(m_window);
    m_window.Bind(wxEVT_IDLE, &dxWindowMemory::FollowLayout, this);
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
    m_writtenLayout = m_manager.SavePerspective();
    wxConfigBase::Get()->Write(kLayoutKey, m_writtenLayout);
}

// A pane shown, hidden, closed or resized changes the layout; whoever did it,
// the window notices when it is next idle.
void dxWindowMemory::FollowLayout(wxIdleEvent& event) {
    event.Skip();
    if (m_manager.SavePerspective() == m_writtenLayout)
        return;
    RememberPaneLayout();
    wxConfigBase::Get()->Flush();
}

// The manager lays the panes out through the window's Layout, with the
// least sizes of what it shows already known and before the toolkit places
// the panes. A window that grows lays them out at once at its new size.
void dxWindowMemory::BeforeLayout() {
    if (m_fitting)
        return;
    m_fitting = true;
    KeepPanesWhole();
    m_fitting = false;
}

// The manager squeezes panes below their least sizes, down to nothing, when
// the window is too small for all that is shown (say the Timeline below the
// Editor pane and the Preview below Device DMX in a window of the first
// size): such a pane shows nothing of use, and its scroll bar cannot be
// laid out at all. The window grows instead, within its display, and keeps
// that least size while those panes are shown.
void dxWindowMemory::KeepPanesWhole() {
    wxSizer* layout = m_window.GetSizer();
    if (!layout || m_leastClientSize == wxDefaultSize)
        return;
    wxRect area = DisplayAreaOf(m_window);
    wxSize least = layout->GetMinSize();
    least.IncTo(m_leastClientSize);
    least.DecTo(area.GetSize() - (m_window.GetSize() - m_window.GetClientSize()));
    if (least != m_window.GetMinClientSize())
        m_window.SetMinClientSize(least);
    wxSize client = m_window.GetClientSize();
    if (client.x >= least.x && client.y >= least.y)
        return;
    client.IncTo(least);
    m_window.SetClientSize(client);
    // Grown past the display's edge, it moves back onto it.
    wxRect place = m_window.GetRect();
    wxPoint inside(
        std::clamp(place.x, area.x, std::max(area.x, area.GetRight() + 1 - place.width)),
        std::clamp(place.y, area.y, std::max(area.y, area.GetBottom() + 1 - place.height)));
    if (inside != place.GetPosition())
        m_window.Move(inside);
}
