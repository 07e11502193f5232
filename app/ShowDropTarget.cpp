#include "ShowDropTarget.h"

#include "EditorFrame.h"

#include <wx/filename.h>

bool dxShowDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    for (const wxString& file : files) {
        wxString ext = wxFileName(file).GetExt();
        if (ext.IsSameAs("rvz", false) || ext.IsSameAs("json", false)) {
            m_frame.OpenShowFile(file);
            return true;
        }
    }
    return false;
}
