/*
 * Picks an extension out of a dialog wildcard and completes typed names, working on the strings
 * alone.
 */
#include "FileRequest.h"

#include <wx/filename.h>

wxString FilterExtension(const wxString& wildcard, int index) {
    wxArrayString descriptions;
    wxArrayString patterns;
    if (index < 0 || wxParseCommonDialogsFilter(wildcard, descriptions, patterns) <= index)
        return wxString();
    wxString pattern = patterns[index];
    wxString ext;
    // "*.rvz" leaves "rvz"; "*.rvz;*.json" leaves "rvz;*.json", refused for its semicolon.
    if (!pattern.StartsWith("*.", &ext) || ext.find_first_of("*?;.") != wxString::npos)
        return wxString();
    return ext;
}

wxString WithExtension(const wxString& path, const wxString& ext) {
    wxFileName name(path);
    // Dots in directories don't count: "a.b/show" still gets ext.
    if (name.GetFullName().Contains("."))
        return path;
    name.SetExt(ext);
    return name.GetFullPath();
}
