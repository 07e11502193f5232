#include "FileRequest.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

const char* const kSettingsFileWildcard = "RV860ze settings(*.rvz)|*.rvz";

std::string ToNativePath(const wxString& path) {
    return std::string(path.fn_str());
}

wxString FromNative(const std::string& text) {
    return wxString(text.c_str(), *wxConvFileName);
}

bool AskPathWithDialog(wxWindow* parent, const dxFileRequest& request, wxString& path) {
    wxFileDialog dialog(parent, request.message, wxEmptyString, request.defaultFile,
                        request.wildcard, request.style, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath();
    if (!(request.style & wxFD_SAVE))
        return true;
    wxString ext = FilterExtension(request.wildcard, dialog.GetFilterIndex());
    if (ext.empty())
        return true;
    wxString typed = path;
    path = WithExtension(typed, ext);
    return MayWriteCompletedPath(parent, typed, path);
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

bool MayWriteCompletedPath(wxWindow* parent, const wxString& typed, const wxString& completed) {
    if (completed == typed || !wxFileName::FileExists(completed))
        return true;
    wxMessageDialog question(parent,
                             wxString::Format("%s already exists.\nDo you want to replace it?",
                                              wxFileName(completed).GetFullName()),
                             "Save file", wxYES_NO | wxNO_DEFAULT);
    return question.ShowModal() == wxID_YES;
}
