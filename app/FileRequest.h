// What the frame asks for when it needs a file name from the user, kept
// apart from the dialog that asks so that the question can be answered by
// something other than a person.
#pragma once

#include <functional>
#include <wx/string.h>

struct dxFileRequest {
    wxString message;
    wxString defaultFile;
    wxString wildcard;
    long style;
};

// True with the chosen path, false when the user cancelled.
using dxPathAsker = std::function<bool(const dxFileRequest& request, wxString& path)>;

// path with the extension ext (without its dot) when the file's name has no
// dot at all, so that a name typed without ".rvz" is still found by Open.
wxString WithExtension(const wxString& path, const wxString& ext);

// The extension (without its dot) of the file type at index in a dialog's
// wildcard such as "Show(*.rvz)|*.rvz|All files (*)|*"; empty for a type
// that names no single extension.
wxString FilterExtension(const wxString& wildcard, int index);
