#include "FileRequest.h"

#include <wx/filename.h>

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

wxString NameForFileType(const wxString& name, const wxString& wildcard, int index) {
    wxString ext = FilterExtension(wildcard, index);
    wxFileName file(name);
    if (ext.empty() || !file.HasExt() || file.GetExt() == ext)
        return name;
    wxArrayString descriptions;
    wxArrayString patterns;
    int types = static_cast<int>(wxParseCommonDialogsFilter(wildcard, descriptions, patterns));
    for (int other = 0; other < types; ++other)
        if (FilterExtension(wildcard, other) == file.GetExt()) {
            file.SetExt(ext);
            return file.GetFullPath();
        }
    return name;
}

wxString WithExtension(const wxString& path, const wxString& ext) {
    wxFileName name(path);
    if (name.GetFullName().Contains("."))
        return path;
    name.SetExt(ext);
    return name.GetFullPath();
}
