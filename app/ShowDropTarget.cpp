#include "ShowDropTarget.h"

#include "EditorFrame.h"

#include <wx/filename.h>

bool dxShowDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    for (const wxString& file : files) {
        if (wxFileName(file).GetExt().IsSameAs("rvz", false)) {
            m_frame.LoadFile(file);
            return true;
        }
    }
    return false;
}
