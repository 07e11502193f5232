#include "FileRequest.h"

#include <wx/filename.h>

const char* const kSettingsFileWildcard = "RV860ze settings(*.rvz)|*.rvz";

std::string ToNativePath(const wxString& path) {
    return std::string(path.fn_str());
}

wxString FromNative(const std::string& text) {
    return wxString(text.c_str(), *wxConvFileName);
}

wxString FilterExtension(const wxString& wildcard, int index) {
    wxArrayString descriptions;
    wxArrayString patterns;
    if (index < 0 || wxParseCommonDialogsFilter(wildcard, descriptions, patterns) <= index)
        return wxString();
    wxString pattern = patterns[index];
    wxString ext;
    if (!pattern.StartsWith("*.", &ext) || ext.find_first_of("*?;.") != wxString::npos)
        return wxString();
    return ext;
}

wxString WithExtension(const wxString& path, const wxString& ext) {
    wxFileName name(path);
    if (name.GetFullName().Contains("."))
        return path;
    name.SetExt(ext);
    return name.GetFullPath();
}
