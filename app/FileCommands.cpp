// The File menu: settings files and the show's JSON form (New, Open, Save,
// Save As), the guard that keeps a modified show from being lost, the window
// title that names the current file, and the SceneBank export of one
// cuelist.

#include "CommandIds.h"
#include "EditorFrame.h"
#include "ProgramInfo.h"
#include "SceneBankJob.h"
#include "ShowImage.h"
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

void ReportFileError(dxPrompter& prompter, const wxString& what, const std::string& reason) {
    prompter.Tell(what + "\n" + FromNative(reason), "File Error");
}

bool IsJsonPath(const wxString& path) {
    return wxFileName(path).GetExt().Lower() == "json";
}
} // namespace

void dxEditorFrame::OnNew(wxCommandEvent&) {
    if (!ConfirmDiscard())
        return;
    ResetShow();
    m_document.StartNew();
    StartOnReplacedShow();
}

void dxEditorFrame::OnOpen(wxCommandEvent&) {
    if (!ConfirmDiscard())
        return;
    dxFileRequest request{"Load file", m_document.Path(), kOpenWildcard,
                          wxFD_OPEN | wxFD_FILE_MUST_EXIST};
    wxString path;
    if (m_prompter.AskPath(request, path))
        LoadFile(path);
}

bool dxEditorFrame::OpenShowFile(const wxString& path) {
    return ConfirmDiscard() && LoadFile(path);
}

void dxEditorFrame::OnSave(wxCommandEvent&) {
    SaveShow();
}

bool dxEditorFrame::SaveShow() {
    if (!m_document.Path().empty())
        return SaveFile(m_document.Path());
    dxFileRequest request{"Save file", "settings.rvz", kSettingsFileWildcard,
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString path;
    return m_prompter.AskPath(request, path) && SaveFileWithExtension(path);
}

void dxEditorFrame::OnSaveAs(wxCommandEvent&) {
    dxFileRequest request{"Save file", m_document.Path(), kShowWildcard,
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString path;
    if (m_prompter.AskPath(request, path))
        SaveFileWithExtension(path);
}

bool dxEditorFrame::SaveFileWithExtension(const wxString& typed) {
    wxString path = WithExtension(typed, kSettingsExtension);
    return MayWriteCompletedPath(m_prompter, typed, path) && SaveFile(path);
}
// Save, Don't Save or Cancel; Save goes on only once the show is written.
bool dxEditorFrame::ConfirmDiscard() {
    if (!IsModified())
        return true;
    wxString name =
        m_document.Path().empty() ? wxString(kUntitled) : wxFileName(m_document.Path()).GetName();
    dxQuestion question{"Save changes to " + name + "?", kTitle,
                        wxYES_NO | wxCANCEL | wxICON_QUESTION};
    question.yes.emplace(wxID_SAVE);
    question.no.emplace("&Don't Save");
    question.cancel.emplace(wxID_CANCEL);
    switch (m_prompter.Ask(question)) {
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
    if (!m_document.Load(path, error)) {
        ReportFileError(m_prompter, "The show was not loaded.", error);
        return false;
    }
    EmptyEditorPane();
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
        if (!m_document.SaveJson(path, error)) {
            ReportFileError(m_prompter, "The show was not saved.", error);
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
        if (!m_document.SaveSettings(path, *image, error)) {
            ReportFileError(m_prompter, "The show was not saved.", error);
            return false;
        }
    }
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
    dxQuestion question{text, "Too Many Steps", wxYES_NO | wxICON_WARNING};
    question.yes.emplace("Save as &JSON");
    question.no.emplace("&Cancel");
    if (m_prompter.Ask(question) != wxID_YES)
        return false;
    wxString proposed = m_document.Path().empty()
                            ? wxString("settings.json")
                            : wxFileName(m_document.Path()).GetName() + ".json";
    dxFileRequest request{"Save file", proposed, kJsonWildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString path;
    if (!m_prompter.AskPath(request, path))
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
    dxQuestion question{text, "Steps Would Be Lost", wxOK | wxCANCEL | wxICON_WARNING};
    question.ok.emplace("Close the &Gaps");
    question.cancel.emplace(wxID_CANCEL);
    if (m_prompter.Ask(question) != wxID_OK)
        return false;
    m_document.SubmitEdit("Close Gaps", CloseGaps(m_show), CaptureView());
    return true;
}

void dxEditorFrame::UpdateTitle() {
    wxString title(kTitle);
    wxString mark = IsModified() ? "*" : "";
    if (!m_document.Path().empty())
        title += " - " + mark + wxFileName(m_document.Path()).GetName();
    else if (IsModified())
        title += " - " + mark + kUntitled;
    SetTitle(title);
}

void dxEditorFrame::OnExportSceneBank(wxCommandEvent&) {
    wxString proposed = SceneBankFileName(CurCueList());
    dxFileRequest request{"Export file", proposed, "SceneBank file(*.s*)|*.*",
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString typed;
    if (!m_prompter.AskPath(request, typed))
        return;
    wxString path = WithExtension(typed, wxFileName(proposed).GetExt());
    if (MayWriteCompletedPath(m_prompter, typed, path))
        m_waits.RunCommand([&] { ExportSceneBank(path); });
}

// A long cuelist takes a while to record, so the recording runs on a thread
// of its own under a progress dialog; Cancel leaves no file behind, as a
// failure does.
void dxEditorFrame::ExportSceneBank(const wxString& path) {
    int cueList = CurCueList();
    if (cueList < 0 || cueList >= kCueListCount)
        return;
    SceneBankJob job(m_show.m_cueLists[cueList], ToNativePath(path));
    m_waits.Run(
        "Export to SceneBank", wxFileName(path).GetFullName(), SceneBankJob::kPermille,
        [&job] { job.Cancel(); },
        [&job](int& value, wxString&) {
            value = job.Permille();
            return job.Finished();
        });
    if (job.Result() == SceneBankResult::Failed)
        ReportFileError(m_prompter, "The SceneBank file was not written.", job.Error());
}
