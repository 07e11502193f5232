// The File menu: settings files (New, Open, Save, Save As), the window title
// that names the current one, and the SceneBank export of one cuelist.

#include "CommandIds.h"
#include "EditorFrame.h"
#include "ProgramInfo.h"
#include "ProgressWait.h"
#include "SceneBankJob.h"
#include "SettingsFile.h"

#include <memory>
#include <string>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace {
const char* const kSettingsWildcard = "RV860ze settings(*.rvz)|*.rvz";
const char* const kOpenWildcard = "RV860ze settings(*.rvz)|*.rvz|All files (*)|*";
const char* const kSettingsExtension = "rvz";
const wxString kTitle = wxString("RV860ze Editor by ") + kVendorName;

std::string ToNativePath(const wxString& path) {
    return std::string(path.fn_str());
}

// The core's reasons name the file in the file system's own encoding.
wxString FromNative(const std::string& text) {
    return wxString(text.c_str(), *wxConvFileName);
}

void ReportFileError(const wxString& what, const std::string& reason) {
    wxMessageBox(what + "\n" + FromNative(reason), "File Error", wxOK | wxCENTRE);
}
} // namespace

void dxEditorFrame::OnNew(wxCommandEvent&) {
    m_fileName.clear();
    ParseImage(nullptr);
    UpdateTitle();
    StartOnReplacedShow();
}

void dxEditorFrame::OnOpen(wxCommandEvent&) {
    dxFileRequest request{"Load file", m_fileName, kOpenWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST};
    wxString path;
    if (m_askPath(request, path))
        LoadFile(path);
}

void dxEditorFrame::OnSave(wxCommandEvent&) {
    if (!m_fileName.empty()) {
        SaveFile(m_fileName);
        return;
    }
    dxFileRequest request{"Save file", "settings.rvz", kSettingsWildcard,
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString path;
    if (m_askPath(request, path))
        SaveFileWithExtension(path);
}

void dxEditorFrame::OnSaveAs(wxCommandEvent&) {
    dxFileRequest request{"Save file", m_fileName, kSettingsWildcard,
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString path;
    if (m_askPath(request, path))
        SaveFileWithExtension(path);
}

void dxEditorFrame::SaveFileWithExtension(const wxString& typed) {
    wxString path = WithExtension(typed, kSettingsExtension);
    if (MayWriteCompletedPath(this, typed, path))
        SaveFile(path);
}

// A file that cannot be read, or is too short to hold a show, changes
// nothing; the user is told which file and why.
void dxEditorFrame::LoadFile(const wxString& path) {
    auto image = std::make_unique<ShowImage>();
    std::string error;
    if (!ReadSettingsFile(ToNativePath(path), *image, error)) {
        ReportFileError("The show was not loaded.", error);
        return;
    }
    ParseImage(image->data());
    m_fileName = path;
    UpdateTitle();
    StartOnReplacedShow();
    RememberRecentFile(path);
}

// The file is replaced as a whole or not at all; after a failure the show
// still belongs to the file it came from.
void dxEditorFrame::SaveFile(const wxString& path) {
    auto image = std::make_unique<ShowImage>();
    if (!BuildImage(image->data()))
        return;
    std::string error;
    if (!WriteSettingsFile(ToNativePath(path), *image, error)) {
        ReportFileError("The show was not saved.", error);
        return;
    }
    m_fileName = path;
    UpdateTitle();
    RememberRecentFile(path);
}

void dxEditorFrame::UpdateTitle() {
    wxString title(kTitle);
    if (!m_fileName.empty())
        title += " - " + wxFileName(m_fileName).GetName();
    SetTitle(title);
}

void dxEditorFrame::OnExportSceneBank(wxCommandEvent&) {
    wxString proposed = SceneBankFileName(m_curCueList);
    dxFileRequest request{"Export file", proposed, "SceneBank file(*.s*)|*.*",
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString typed;
    if (!m_askPath(request, typed))
        return;
    wxString path = WithExtension(typed, wxFileName(proposed).GetExt());
    if (MayWriteCompletedPath(this, typed, path))
        ExportSceneBank(path);
}

// A long cuelist takes a while to record, so the recording runs on a thread
// of its own under a progress dialog; Cancel leaves no file behind, as a
// failure does.
void dxEditorFrame::ExportSceneBank(const wxString& path) {
    if (m_curCueList < 0 || m_curCueList >= kCueListCount)
        return;
    std::unique_ptr<SceneBankJob> job;
    dxProgressWait wait(this, "Export to SceneBank", wxFileName(path).GetFullName(),
                        SceneBankJob::kPermille, [&job] { job->Cancel(); });
    job = std::make_unique<SceneBankJob>(m_show.m_cueLists[m_curCueList], ToNativePath(path));
    m_progressWait = &wait;
    wait.Run([&job](int& value, wxString&) {
        value = job->Permille();
        return job->Finished();
    });
    m_progressWait = nullptr;
    if (job->Result() == SceneBankResult::Failed)
        ReportFileError("The SceneBank file was not written.", job->Error());
    if (m_closeAfterWait)
        Close();
}
