#include "FileRequest.h"

#include <wx/filedlg.h>

bool AskPathWithDialog(wxWindow* parent, const dxFileRequest& request, wxString& path) {
    wxFileDialog dialog(parent, request.message, wxEmptyString, request.defaultFile,
                        request.wildcard, request.style, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath();
    return true;
}
