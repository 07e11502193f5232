// What the main window keeps between runs in the user's configuration: its
// size, place and maximised state (the toolkit's persistence of top-level
// windows), the panes' layout and the recently used show files.

#include "EditorFrame.h"

#include <wx/config.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/persist/toplevel.h>

namespace {
const char* const kLayoutKey = "/Layout/Panes";
const char* const kRecentFilesPath = "/RecentFiles";
} // namespace

// The first start shows the window whole and centred on its display, even on
// a screen smaller than the window's first size; later starts come back
// where the user left it (the toolkit keeps a remembered place on a display).
void dxEditorFrame::RestoreWindowPlace() {
    int display = wxDisplay::GetFromWindow(this);
    wxRect area = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
    wxSize size = GetSize();
    size.DecTo(area.GetSize());
    SetSize(size);
    if (!wxPersistentRegisterAndRestore(this, GetName())) {
        CentreOnScreen();
        m_firstPlace = GetRect();
        Bind(wxEVT_MOVE, &dxEditorFrame::KeepFirstPlace, this);
    }

    wxString layout;
    if (wxConfigBase::Get()->Read(kLayoutKey, &layout) && !layout.empty()) {
        m_timeline.MakeIfShownIn(layout);
        m_preview.MakeIfShownIn(layout);
        m_auiManager.LoadPerspective(layout);
    }
}

// A window manager may place a new window by its own rule and pass over the
// place asked for before the window was shown (openbox puts it in the
// corner). The first move it reports says it has placed the window; asked
// again then, it moves the window where the first start wants it. The size
// goes with the place, since a move alone may take the size the toolkit last
// heard of, which during mapping can be the smallest allowed.
void dxEditorFrame::KeepFirstPlace(wxMoveEvent& event) {
    event.Skip();
    Unbind(wxEVT_MOVE, &dxEditorFrame::KeepFirstPlace, this);
    CallAfter([this] { SetSize(m_firstPlace); });
}

void dxEditorFrame::RememberPaneLayout() {
    wxConfigBase::Get()->Write(kLayoutKey, m_auiManager.SavePerspective());
}

void dxEditorFrame::CreateRecentFilesMenu() {
    wxMenu* file = GetMenuBar()->GetMenu(0);
    auto* recent = new wxMenu;
    file->Insert(2, wxID_ANY, "Open &Recent", recent);
    m_recentFiles.UseMenu(recent);
    wxConfigBase* config = wxConfigBase::Get();
    wxString path = config->GetPath();
    config->SetPath(kRecentFilesPath);
    m_recentFiles.Load(*config);
    config->SetPath(path);
}

// Kept at once, so that a second editor started meanwhile sees it too.
void dxEditorFrame::RememberRecentFile(const wxString& path) {
    m_recentFiles.AddFileToHistory(path);
    wxConfigBase* config = wxConfigBase::Get();
    wxString previous = config->GetPath();
    config->SetPath(kRecentFilesPath);
    m_recentFiles.Save(*config);
    config->SetPath(previous);
    config->Flush();
}

void dxEditorFrame::OnRecentFile(wxCommandEvent& event) {
    size_t index = static_cast<size_t>(event.GetId() - wxID_FILE1);
    if (index < m_recentFiles.GetCount())
        OpenShowFile(m_recentFiles.GetHistoryFile(index));
}
