// The recently used show files, kept between runs in the user's
// configuration and listed under File > Open Recent.

#include "EditorFrame.h"

#include <wx/config.h>
#include <wx/menu.h>

namespace {
const char* const kRecentFilesPath = "/RecentFiles";
} // namespace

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
