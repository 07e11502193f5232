// The core's paths and reasons name files in the file system's own
// encoding; the window's texts are wxStrings. These two cross between them.
#pragma once

#include <string>
#include <wx/string.h>

std::string ToNativePath(const wxString& path);
wxString FromNative(const std::string& text);
