/*
 * Converts text between wxString and plain bytes through wxWidgets' file-name conversion.
 */
#include "NativePath.h"

std::string ToNativePath(const wxString& path) {
    return std::string(path.fn_str());
}

wxString FromNative(const std::string& text) {
    return wxString(text.c_str(), *wxConvFileName);
}
