#include "ShowDropTarget.h"

#include "DocumentCommands.h"

#include <wx/filename.h>

// The window is not disabled under a progress dialog, whose grab holds
// back clicks and keys but not a drop.
bool dxShowDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    if (m_waiting())
        return false;
    for (const wxString& file : files) {
        wxString ext = wxFileName(file).GetExt();
        if (ext.IsSameAs("rvz", false) || ext.IsSameAs("json", false)) {
            m_files.OpenShowFile(file);
            return true;
        }
    }
    return false;
}
