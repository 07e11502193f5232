#include "DocumentCommands.h"

#include "CommandIds.h"
#include "CueWorkspace.h"
#include "FileTypes.h"
#include "NativePath.h"
#include "ProgramInfo.h"
#include "SceneBankJob.h"
#include "SettingsDlg.h"
#include "ShortenedSteps.h"
#include "ShowImage.h"
#include "StatusFields.h"
#include "StepGaps.h"
#include "StepTimeText.h"
#include "WindowWait.h"

#include <memory>
#include <string>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>
#include <wx/translation.h>

namespace {
wxString WindowTitle() {
    // TRANSLATORS: the window's title; %s is the maker's name.
    return wxString::Format(_("RV860ze Editor by %s"), kVendorName);
}

wxString Untitled() {
    // TRANSLATORS: the name of a show that has not been saved yet.
    return _("Untitled");
}

// 12,345: the digits grouped by threes, whatever the locale.
wxString GroupedDigits(wxULongLong number) {
    wxString digits = number.ToString();
    for (int at = static_cast<int>(digits.length()) - 3; at > 0; at -= 3)
        digits.insert(at, ",");
    return digits;
}

bool IsJsonPath(const wxString& path) {
    return wxFileName(path).GetExt().Lower() == "json";
}

// Times beyond what the image holds are written as its longest time; the
// user learns which steps before anything is written, and may stop there.
bool AcceptShortenedSteps(dxPrompter& prompter, const std::vector<StepPlace>& steps) {
    if (steps.empty())
        return true;
    dxQuestion question{wxString::Format(_("The show file and the controller hold times up to %s.\n"
                                           "These steps are written with that time:\n%s"),
                                         TimeToText(kLongestImageTime), ShortenedStepsText(steps)),
                        _("Times Too Long"), wxOK | wxCANCEL};
    return prompter.Ask(question) == wxID_OK;
}

// The steps with their times as the image gives them back.
ShowEdit ShortenTimes(const Show& show, const std::vector<StepPlace>& steps) {
    ShowEdit edit;
    for (const StepPlace& place : steps) {
        CueStep step = show.m_cueLists[place.cueList].Step(place.slot);
        step.fade = TimeInImage(step.fade);
        step.duration = TimeInImage(step.duration);
        edit.ChangeSlot(show, place.cueList, place.slot, step);
    }
    return edit;
}
} // namespace

dxDocumentCommands::dxDocumentCommands(dxShowDocument& document, dxViewKeeper& view,
                                       dxCueWorkspace& cues, dxEditorReset& editor,
                                       dxPrompter& prompter, dxStatusFields& status,
                                       dxWaiting& waits, wxTopLevelWindow& window)
    : m_document(document), m_view(view), m_cues(cues), m_editor(editor), m_prompter(prompter),
      m_status(status), m_waits(waits), m_window(window) {
    m_document.SetChangeListener([this] { AfterShowChange(); });
}

void dxDocumentCommands::BindCommands(wxEvtHandler& frame) {
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { New(); }, wxID_NEW);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Open(); }, wxID_OPEN);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SaveShow(); }, wxID_SAVE);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SaveAs(); }, wxID_SAVEAS);
    frame.Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) {
            OpenRecentFile(static_cast<size_t>(event.GetId() - wxID_FILE1));
        },
        wxID_FILE1, wxID_FILE9);
    frame.Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) { m_waits.RunCommand([this] { ExportToSceneBank(); }); },
        kIdExportSceneBank);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { EditSettings(); }, kIdSettings);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Undo(); }, wxID_UNDO);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Redo(); }, wxID_REDO);
    // The question waits until the activation is over, so that it is not
    // asked in the middle of the focus moving.
    frame.Bind(wxEVT_ACTIVATE, [this, &frame](wxActivateEvent& event) {
        event.Skip();
        if (event.GetActive())
            frame.CallAfter([this] { OfferReload(); });
    });
}

void dxDocumentCommands::New() {
    if (!ConfirmDiscard())
        return;
    m_editor.Empty();
    m_document.StartNew();
    m_cues.StartOnReplacedShow();
    ShowTypedKeys();
}

void dxDocumentCommands::Open() {
    if (!ConfirmDiscard())
        return;
    dxFileRequest request{_("Load file"), m_document.Path(), OpenFileWildcard(),
                          wxFD_OPEN | wxFD_FILE_MUST_EXIST};
    wxString path;
    if (m_prompter.AskPath(request, path))
        LoadFile(path);
}

void dxDocumentCommands::OpenRecentFile(size_t index) {
    wxString path = m_recentFiles.PathAt(index);
    if (!path.empty())
        OpenShowFile(path);
}

bool dxDocumentCommands::OpenShowFile(const wxString& path) {
    return ConfirmDiscard() && LoadFile(path);
}

bool dxDocumentCommands::SaveShow() {
    if (!m_document.Path().empty())
        return SaveFile(m_document.Path());
    dxFileRequest request{_("Save file"), Untitled() + "." + kSettingsExtension,
                          SettingsFileWildcard(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString path;
    return m_prompter.AskPath(request, path) && SaveFileWithExtension(path);
}

void dxDocumentCommands::SaveAs() {
    SaveShowAs();
}

bool dxDocumentCommands::SaveShowAs() {
    dxFileRequest request{_("Save file"), m_document.Path(), ShowFileWildcard(),
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString path;
    return m_prompter.AskPath(request, path) && SaveFileWithExtension(path);
}

void dxDocumentCommands::OfferReload() {
    if (m_diskChanges.OfferReload())
        LoadFile(m_document.Path());
}

bool dxDocumentCommands::SaveFileWithExtension(const wxString& typed) {
    wxString path = WithExtension(typed, kSettingsExtension);
    return MayWriteCompletedPath(m_prompter, typed, path) && SaveFile(path);
}

// Save, Don't Save or Cancel; Save goes on only once the show is written.
bool dxDocumentCommands::ConfirmDiscard() {
    if (!m_document.IsModified())
        return true;
    wxString name =
        m_document.Path().empty() ? Untitled() : wxFileName(m_document.Path()).GetName();
    dxQuestion question{wxString::Format(_("Save changes to %s?"), name), WindowTitle(),
                        wxYES_NO | wxCANCEL | wxICON_QUESTION};
    question.yes.emplace(wxID_SAVE);
    question.no.emplace(_("&Don't Save"));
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
bool dxDocumentCommands::LoadFile(const wxString& path) {
    std::string error;
    if (!m_document.Load(path, error)) {
        ReportFileError(_("The show was not loaded."), error);
        return false;
    }
    m_editor.Empty();
    m_cues.StartOnReplacedShow();
    ShowTypedKeys();
    m_recentFiles.Remember(path);
    return true;
}

// The file is replaced as a whole or not at all; after a failure the show
// still belongs to the file it came from. A file that another program
// changed since is not written over unasked. The JSON form keeps every step;
// a settings file is written only when none is left out unasked.
bool dxDocumentCommands::SaveFile(const wxString& path) {
    switch (m_diskChanges.AskBeforeSaving(path)) {
    case OverwriteChoice::kOverwrite:
        break;
    case OverwriteChoice::kSaveAs:
        return SaveShowAs();
    case OverwriteChoice::kCancel:
        return false;
    }
    std::string error;
    if (IsJsonPath(path)) {
        if (!m_document.SaveJson(path, error)) {
            ReportFileError(_("The show was not saved."), error);
            return false;
        }
    } else {
        if (!ConfirmNoUnwrittenSteps())
            return false;
        if (ImageStepCount(m_document.Show()) >= ImageStepLimit(m_document.Show()))
            return SaveOverLimitAsJson();
        if (!ShortenTimesForImage())
            return false;
        auto image = std::make_unique<ShowImage>();
        if (!BuildImage(image->data()))
            return false;
        if (!m_document.SaveSettings(path, *image, error)) {
            ReportFileError(_("The show was not saved."), error);
            return false;
        }
    }
    m_recentFiles.Remember(path);
    m_status.Show(StatusField::kMessage, "Saved " + wxFileName(path).GetFullName());
    return true;
}

// A show file cannot hold this show; the JSON form can, so the work need not
// stay unsaved.
bool dxDocumentCommands::SaveOverLimitAsJson() {
    const Show& show = m_document.Show();
    wxString text =
        wxString::Format(_("The show takes %d steps; a show file holds at most %d.\n"
                           "Save the show in the JSON form instead, where no step is lost?"),
                         ImageStepCount(show), ImageStepLimit(show) - 1);
    dxQuestion question{text, _("Too Many Steps"), wxYES_NO | wxICON_WARNING};
    question.yes.emplace(_("Save as &JSON"));
    question.no.emplace(_("&Cancel"));
    if (m_prompter.Ask(question) != wxID_YES)
        return false;
    wxString proposed =
        (m_document.Path().empty() ? Untitled() : wxFileName(m_document.Path()).GetName()) +
        ".json";
    dxFileRequest request{_("Save file"), proposed, JsonFileWildcard(),
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString path;
    if (!m_prompter.AskPath(request, path))
        return false;
    if (!IsJsonPath(path))
        path += ".json";
    return SaveFile(path);
}

// Steps behind a free slot are not written to an image; the user sees
// which, and may move them up first.
bool dxDocumentCommands::ConfirmNoUnwrittenSteps() {
    std::vector<UnwrittenSteps> unwritten = FindUnwrittenSteps(m_document.Show());
    if (unwritten.empty())
        return true;
    wxString text = _("These steps come after a free step and would not be written:") + "\n";
    for (const UnwrittenSteps& steps : unwritten)
        text += "\n" + wxString(DescribeUnwrittenSteps(steps));
    text += "\n\n" + _("Close the gaps (move the later steps up, in their order)?");
    dxQuestion question{text, _("Steps Would Be Lost"), wxOK | wxCANCEL | wxICON_WARNING};
    question.ok.emplace(_("Close the &Gaps"));
    question.cancel.emplace(wxID_CANCEL);
    if (m_prompter.Ask(question) != wxID_OK)
        return false;
    m_document.SubmitEdit(_("Close Gaps"), CloseGaps(m_document.Show()), m_view.CaptureView());
    return true;
}

// The recording is proposed beside the show's file, where a show's other
// files are looked for first.
// The file will hold the shortened times, so the show does too once the
// user agreed: what the window shows after a save is what the file holds,
// and Undo gives the longer times back (as a change not saved).
bool dxDocumentCommands::ShortenTimesForImage() {
    std::vector<StepPlace> steps = ShortenedSteps(m_document.Show());
    if (!AcceptShortenedSteps(m_prompter, steps))
        return false;
    m_document.SubmitEdit("Shorten Times", ShortenTimes(m_document.Show(), steps),
                          m_view.CaptureView());
    return true;
}

void dxDocumentCommands::ExportToSceneBank() {
    wxFileName proposed(m_document.Path());
    proposed.SetFullName(SceneBankFileName(m_cues.CurCueList()));
    dxFileRequest request{_("Export file"), proposed.GetFullPath(),
                          _("SceneBank file") + "(*.s*)|*.*", wxFD_SAVE | wxFD_OVERWRITE_PROMPT};
    wxString typed;
    if (!m_prompter.AskPath(request, typed))
        return;
    wxString path = WithExtension(typed, proposed.GetExt());
    if (MayWriteCompletedPath(m_prompter, typed, path))
        ExportSceneBank(path);
}

// A long cuelist takes a while to record, so the recording runs on a thread
// of its own under a progress dialog; Cancel leaves no file behind, as a
// failure does.
void dxDocumentCommands::ExportSceneBank(const wxString& path) {
    int cueList = m_cues.CurCueList();
    if (cueList < 0 || cueList >= kCueListCount)
        return;
    SceneBankJob job(m_document.Show().m_cueLists[cueList], ToNativePath(path));
    m_waits.Run(
        _("Export to SceneBank"), wxFileName(path).GetFullName(), SceneBankJob::kPermille,
        [&job] { job.Cancel(); },
        [&job](int& value, wxString&) {
            value = job.Permille();
            return job.Finished();
        });
    if (job.Result() == SceneBankResult::Failed)
        ReportFileError(_("The SceneBank file was not written."), job.Error());
    else if (job.Result() == SceneBankResult::Written)
        m_status.Show(StatusField::kMessage,
                      wxString::Format(_("Cuelist %d exported to %s (%s bytes)"), cueList + 1,
                                       wxFileName(path).GetFullName(),
                                       GroupedDigits(wxFileName::GetSize(path))));
}

// The dialog works on its own copy, so Cancel needs no undoing; only OK
// writes back. The pages follow a changed Up/Down playback option as the
// change is applied; the page and the step the user was on stay.
void dxDocumentCommands::EditSettings() {
    DeviceSettings& settings = m_document.Show().m_settings;
    auto* dialog = new dxRV860zeSettingsDlg(settings);
    if (dialog->ShowModal() == wxID_OK)
        m_document.EditParts(_("Settings"), [&] { dialog->StoreSettings(settings); });
    dialog->Destroy();
}

// A confirmation such as "Step 2 stored" would be untrue once the store is
// undone, so the field goes back to the keys typed so far.
void dxDocumentCommands::Undo() {
    if (m_document.Undo())
        ShowTypedKeys();
}

void dxDocumentCommands::Redo() {
    if (m_document.Redo())
        ShowTypedKeys();
}

bool dxDocumentCommands::BuildImage(std::uint8_t* image) {
    if (!image || !AcceptShortenedSteps(m_prompter, ShortenedSteps(m_document.Show())))
        return false;
    BuildResult built = ::BuildImage(m_document.Show(), image);
    if (!built)
        m_prompter.Tell(StepLimitMessage(built.limit), _("Export Error"));
    return built.ok;
}

// As one undoable change, so that Undo gives the previous show back.
void dxDocumentCommands::ReplaceShowFromImage(const wxString& name, const std::uint8_t* image) {
    dxViewState before = m_view.CaptureView();
    auto replacement = std::make_unique<::Show>();
    // A cuelist that was written empty is shown empty, not as the
    // placeholder step the format keeps in its place.
    if (::ParseImage(*replacement, image))
        DropEmptyPlaceholders(*replacement);
    m_editor.Empty();
    m_document.SubmitEdit(name, ShowEdit::Between(m_document.Show(), *replacement),
                          std::move(before));
}

void dxDocumentCommands::ResetShow() {
    m_editor.Empty();
    m_document.Show().Reset();
}

void dxDocumentCommands::AfterShowChange() {
    UpdateTitle();
    UpdateStepTotal();
}

void dxDocumentCommands::UpdateTitle() {
    wxString title = WindowTitle();
    bool modified = m_document.IsModified();
    wxString mark = modified ? "*" : "";
    if (!m_document.Path().empty())
        title += " - " + mark + wxFileName(m_document.Path()).GetName();
    else if (modified)
        title += " - " + mark + Untitled();
    m_window.SetTitle(title);
}

void dxDocumentCommands::UpdateStepTotal() {
    m_status.ShowStepTotal(ImageStepCount(m_document.Show()),
                           ImageStepLimit(m_document.Show()) - 1);
}

void dxDocumentCommands::ShowTypedKeys() {
    m_status.Show(StatusField::kMessage, m_editor.TypedKeys());
}

void dxDocumentCommands::ReportFileError(const wxString& what, const std::string& reason) {
    m_prompter.Tell(what + "\n" + FromNative(reason), _("File Error"));
}
