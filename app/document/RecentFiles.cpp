#include "RecentFiles.h"

#include <wx/config.h>
#include <wx/menu.h>
#include <wx/translation.h>

namespace {
const char* const kRecentFilesPath = "/RecentFiles";
// Where Open Recent goes in the File menu: after New and Open.
constexpr size_t kMenuPosition = 2;

// The history is kept under a path of its own in the configuration; the
// configuration's current path is given back afterwards.
class InRecentFilesPath {
public:
    explicit InRecentFilesPath(wxConfigBase& config)
        : m_config(config), m_previous(config.GetPath()) {
        m_config.SetPath(kRecentFilesPath);
    }
    ~InRecentFilesPath() { m_config.SetPath(m_previous); }

private:
    wxConfigBase& m_config;
    wxString m_previous;
};
} // namespace

void dxRecentFiles::CreateMenu(wxMenu& fileMenu) {
    auto* recent = new wxMenu;
    fileMenu.Insert(kMenuPosition, wxID_ANY, _("Open &Recent"), recent);
    m_history.UseMenu(recent);
    wxConfigBase* config = wxConfigBase::Get();
    InRecentFilesPath in(*config);
    m_history.Load(*config);
}

// Kept at once, so that a second editor started meanwhile sees it too.
void dxRecentFiles::Remember(const wxString& path) {
    m_history.AddFileToHistory(path);
    wxConfigBase* config = wxConfigBase::Get();
    {
        InRecentFilesPath in(*config);
        m_history.Save(*config);
    }
    config->Flush();
}

wxString dxRecentFiles::PathAt(std::size_t index) const {
    return index < m_history.GetCount() ? m_history.GetHistoryFile(index) : wxString();
}
