// What the frame asks for when it needs a file name from the user, kept
// apart from the dialog that asks so that the question can be answered by
// something other than a person.
#pragma once

#include <functional>
#include <string>
#include <wx/string.h>

class wxWindow;

// The file type of a settings file, in a file dialog's wildcard.
extern const char* const kSettingsFileWildcard;

// The core's paths and reasons name files in the file system's own
// encoding.
std::string ToNativePath(const wxString& path);
wxString FromNative(const std::string& text);

struct dxFileRequest {
    wxString message;
    wxString defaultFile;
    wxString wildcard;
    long style;
};

// True with the chosen path, false when the user cancelled.
using dxPathAsker = std::function<bool(const dxFileRequest& request, wxString& path)>;

// Asks with a file dialog over parent. A name typed into a save dialog
// without any extension gets the one of the file type chosen in the dialog,
// so that choosing the JSON form and typing "show" writes show.json.
bool AskPathWithDialog(wxWindow* parent, const dxFileRequest& request, wxString& path);

// path with the extension ext (without its dot) when the file's name has no
// dot at all, so that a name typed without ".rvz" is still found by Open.
wxString WithExtension(const wxString& path, const wxString& ext);

// The extension (without its dot) of the file type at index in a dialog's
// wildcard such as "Show(*.rvz)|*.rvz|All files (*)|*"; empty for a type
// that names no single extension.
wxString FilterExtension(const wxString& wildcard, int index);

// Adding the extension can name a file that the dialog did not warn about;
// asks over parent before that file is replaced. True when the path may be
// written.
bool MayWriteCompletedPath(wxWindow* parent, const wxString& typed, const wxString& completed);
