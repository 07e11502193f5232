// The File menu: settings files and the show's JSON form (New, Open, Save,
// Save As), the guard that keeps a modified show from being lost, the window
// title that names the current file, and the SceneBank export of one
// cuelist.

#include "CommandIds.h"
#include "EditorFrame.h"
#include "ProgramInfo.h"
#include "ProgressWait.h"
#include "SceneBankJob.h"
#include "SettingsFile.h"
#include "ShowFile.h"
#include "ShowJson.h"
#include "StepGaps.h"

#include <memory>
#include <string>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace {
const char* const kShowWildcard =
    "RV860ze settings(*.rvz)|*.rvz|RV860ze show as JSON(*.json)|*.json";
const char* const kJsonWildcard = "RV860ze show as JSON(*.json)|*.json";
const char* const kOpenWildcard = "RV860ze settings(*.rvz)|*.rvz|RV860ze show as JSON(*.json)|"
                                  "*.json|All files (*)|*";
const char* const kSettingsExtension = "rvz";
const wxString kTitle = wxString("RV860ze Editor by ") + kVendorName;
const char* const kUntitled = "Untitled";

void ReportFileError(const wxString& what, const std::string& reason) {
    wxMessageBox(what + "\n" + FromNative(reason), "File Error", wxOK | wxCENTRE);
}

bool IsJsonPath(const wxString& path) {
    return wxFileName(path).GetExt().Lower() == "json";
}
} // namespace

void dxEditorFrame::OnNew(wxCommandEvent&) {
    if (!ConfirmDiscard())
        return;
    m_fileName.clear();
    ResetShow();
    ForgetHistory();
    StartOnReplacedShow();
}

void dxEditorFrame::OnOpen(wxCommandEvent&) {
    if (!ConfirmDiscard())
        return;
    dxFileRequest request{"Load file", m_fileName, kOpenWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST};
    wxString path;
    if (m_askPath(request, path))
        LoadFile(path);
}

bool dxEditorFrame::OpenShowFile(const wxString& path) {
    return ConfirmDiscard() && LoadFile(path);
}

void dxEditorFrame::OnSave(wxCommandEvent&) {
    SaveShow();
}

bool dxEditorFrame::SaveShow() {
    if (!m_fileName.empty())
        return SaveFile(m_fileName);
    dxFileRequest request{"Save file", "settings.rvz", kSettingsFileWildcard,
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString path;
    return m_askPath(request, path) && SaveFileWithExtension(path);
}

void dxEditorFrame::OnSaveAs(wxCommandEvent&) {
    dxFileRequest request{"Save file", m_fileName, kShowWildcard,
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString path;
    if (m_askPath(request, path))
        SaveFileWithExtension(path);
}

bool dxEditorFrame::SaveFileWithExtension(const wxString& typed) {
    wxString path = WithExtension(typed, kSettingsExtension);
    return MayWriteCompletedPath(this, typed, path) && SaveFile(path);
}
// Save, Don't Save or Cancel; Save goes on only once the show is written.
bool dxEditorFrame::ConfirmDiscard() {
    if (!IsModified())
        return true;
    wxString name = m_fileName.empty() ? wxString(kUntitled) : wxFileName(m_fileName).GetName();
    wxMessageDialog question(this, "Save changes to " + name + "?", kTitle,
                             wxYES_NO | wxCANCEL | wxICON_QUESTION);
    question.SetYesNoCancelLabels(wxID_SAVE, "&Don't Save", wxID_CANCEL);
    switch (question.ShowModal()) {
    case wxID_YES:
        return SaveShow();
    case wxID_NO:
        return true;
    default:
        return false;
    }
}

// A file that cannot be read or holds no show in either form changes
// nothing; the user is told which file and why. The core tells the forms
// apart by what the file holds.
bool dxEditorFrame::LoadFile(const wxString& path) {
    std::string error;
    auto show = std::make_unique<::Show>();
    if (!ReadShowFile(ToNativePath(path), *show, error)) {
        ReportFileError("The show was not loaded.", error);
        return false;
    }
    ResetShow();
    m_show = *show;
    m_fileName = path;
    ForgetHistory();
    StartOnReplacedShow();
    RememberRecentFile(path);
    return true;
}

// The file is replaced as a whole or not at all; after a failure the show
// still belongs to the file it came from. The JSON form keeps every step;
// a settings file is written only when none is left out unasked.
bool dxEditorFrame::SaveFile(const wxString& path) {
    std::string error;
    if (IsJsonPath(path)) {
        if (!WriteShowJsonFile(ToNativePath(path), m_show, error)) {
            ReportFileError("The show was not saved.", error);
            return false;
        }
    } else {
        if (!ConfirmNoUnwrittenSteps())
            return false;
        if (ImageStepCount(m_show) >= ImageStepLimit(m_show))
            return SaveOverLimitAsJson();
        auto image = std::make_unique<ShowImage>();
        if (!BuildImage(image->data()))
            return false;
        if (!WriteSettingsFile(ToNativePath(path), *image, error)) {
            ReportFileError("The show was not saved.", error);
            return false;
        }
    }
    m_fileName = path;
    m_history.MarkAsSaved();
    AfterShowChange();
    RememberRecentFile(path);
    return true;
}

// A show file cannot hold this show; the JSON form can, so the work need not
// stay unsaved.
bool dxEditorFrame::SaveOverLimitAsJson() {
    wxString text =
        wxString::Format("The show takes %d steps; a show file holds at most %d.\n"
                         "Save the show in the JSON form instead, where no step is lost?",
                         ImageStepCount(m_show), ImageStepLimit(m_show) - 1);
    wxMessageDialog question(this, text, "Too Many Steps", wxYES_NO | wxICON_WARNING);
    question.SetYesNoLabels("Save as &JSON", "&Cancel");
    if (question.ShowModal() != wxID_YES)
        return false;
    wxString proposed =
        m_fileName.empty() ? wxString("settings.json") : wxFileName(m_fileName).GetName() + ".json";
    dxFileRequest request{"Save file", proposed, kJsonWildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString path;
    if (!m_askPath(request, path))
        return false;
    if (!IsJsonPath(path))
        path += ".json";
    return SaveFile(path);
}

// Steps behind a free slot are not written to an image; the user sees
// which, and may move them up first.
bool dxEditorFrame::ConfirmNoUnwrittenSteps() {
    std::vector<UnwrittenSteps> unwritten = FindUnwrittenSteps(m_show);
    if (unwritten.empty())
        return true;
    wxString text = "These steps come after a free step and would not be written:\n";
    for (const UnwrittenSteps& steps : unwritten)
        text += "\n" + wxString(DescribeUnwrittenSteps(steps));
    text += "\n\nClose the gaps (move the later steps up, in their order)?";
    wxMessageDialog question(this, text, "Steps Would Be Lost", wxOK | wxCANCEL | wxICON_WARNING);
    question.SetOKCancelLabels("Close the &Gaps", wxID_CANCEL);
    if (question.ShowModal() != wxID_OK)
        return false;
    SubmitEdit("Close Gaps", CloseGaps(m_show), CaptureView());
    return true;
}

void dxEditorFrame::UpdateTitle() {
    wxString title(kTitle);
    wxString mark = IsModified() ? "*" : "";
    if (!m_fileName.empty())
        title += " - " + mark + wxFileName(m_fileName).GetName();
    else if (IsModified())
        title += " - " + mark + kUntitled;
    SetTitle(title);
}

void dxEditorFrame::OnExportSceneBank(wxCommandEvent&) {
    wxString proposed = SceneBankFileName(CurCueList());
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
    int cueList = CurCueList();
    if (cueList < 0 || cueList >= kCueListCount)
        return;
    std::unique_ptr<SceneBankJob> job;
    dxProgressWait wait(this, "Export to SceneBank", wxFileName(path).GetFullName(),
                        SceneBankJob::kPermille, [&job] { job->Cancel(); });
    job = std::make_unique<SceneBankJob>(m_show.m_cueLists[cueList], ToNativePath(path));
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
