// The editor's one main window. It owns the show for the life of the
// program, the 30 cue list views bound to its cuelists, the two channel
// panes, the menu bar and accelerators, and the device poll timer.
#pragma once

#include "CuePreview.h"
#include "DeviceSession.h"
#include "DmxOutput.h"
#include "FileRequest.h"
#include "MenuKeyboard.h"
#include "Show.h"
#include "ShowCommand.h"
#include "TypedKeypadKeys.h"
#include "UndoHistory.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>
#include <wx/aboutdlg.h>
#include <wx/aui/aui.h>
#include <wx/cmdproc.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

class CueRowFollower;
class dxChannelDisplay;
class dxChannelEditor;
class dxCueList;
class dxTimelinePane;
struct TimelineSubject;

class dxEditorFrame : public wxFrame {
public:
    dxEditorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~dxEditorFrame() override;

    // Fills a 65,536-byte image from the show; false (after telling the
    // user) when the steps do not fit, or without an image.
    bool BuildImage(std::uint8_t* image);
    // Resets the show, then reads image when one is given; false without one.
    bool ParseImage(const std::uint8_t* image);
    // The image's show in place of the current one, as an undoable change.
    void ReplaceShowFromImage(const wxString& name, const std::uint8_t* image);

    // A path ending in .json is read and written as the show's JSON form,
    // any other as a settings file. Both say what went wrong themselves.
    bool LoadFile(const wxString& path);
    bool SaveFile(const wxString& path);
    bool SaveFileWithExtension(const wxString& typed);
    void UpdateTitle();

    // The show has changes that no Save has written.
    bool IsModified() const { return m_history.IsDirty(); }
    // A transfer or an export runs under its progress dialog.
    bool IsWaiting() const { return m_progressWait != nullptr; }
    // Before anything replaces or ends a modified show: asks whether to save
    // it first. False when the user cancelled or the save failed; the show
    // must then stay.
    bool ConfirmDiscard();
    // Opens a file in place of the show, after ConfirmDiscard (for a file
    // dropped on the window, say).
    bool OpenShowFile(const wxString& path);
    // Save as File > Save does it: with a question for the path when the
    // show has no file yet. False when nothing was written.
    bool SaveShow();

    // The undo history's side: the edit applied one way or the other, and
    // what the window showed around it.
    void ApplyShowEdit(const ShowEdit& edit, bool forward);
    dxViewState CaptureView() const;
    void RestoreView(const dxViewState& view);
    const wxCommandProcessor& History() const { return m_history; }
    void ExportSceneBank(const wxString& path);

    void ApplyViewMode(int viewMode);
    void StartOnReplacedShow();
    // Index of the cuelist on the selected notebook page, -1 without one.
    int SelectedCueList() const;
    // The list window of a cuelist, made when it is first needed.
    dxCueList& CueListView(int cueList);

    int CurCueList() const { return m_curCueList; }
    int CurStep() const { return m_curStep; }
    const wxString& FileName() const { return m_fileName; }
    const ::Show& GetShow() const { return m_show; }
    dxTimelinePane* TimelinePane() const { return m_timeline; }

    // The frame asks for file names and shows its About box through these,
    // so that they can be answered without a person at the screen.
    void SetPathAsker(dxPathAsker asker) { m_askPath = std::move(asker); }
    using AboutPresenter = std::function<void(const wxAboutDialogInfo& info)>;
    void SetAboutPresenter(AboutPresenter presenter) { m_showAbout = std::move(presenter); }

    const dxCuePreview& Preview() const { return *m_preview; }
    // Milliseconds from the preview's first frame to the frame shown.
    std::int64_t PreviewTime() const { return m_preview->Position().time; }
    // Where "Output to OLA" sends to; tests put their own output here.
    using OutputMaker = std::function<std::unique_ptr<DmxOutput>(unsigned universe)>;
    void SetOutputMaker(OutputMaker maker) { m_makeOutput = std::move(maker); }

    // The device link, for tests that step it tick by tick.
    DeviceSession& Session() { return m_session; }

private:
    void BuildMenuBar();
    void InstallAccelerators();
    void CreateStatusFields();
    void CreateCueNotebook();
    void CreateChannelPanes();
    void CreateTimelinePane();
    TimelineSubject TimelineSubjectNow() const;
    void SelectStepFromTimeline(int slot);
    void RestoreWindowPlace();
    void KeepFirstPlace(wxMoveEvent& event);
    void RememberPaneLayout();
    void CreateRecentFilesMenu();
    void RememberRecentFile(const wxString& path);
    void OnRecentFile(wxCommandEvent& event);
    int CueListIndex(const wxWindow* page) const;
    // Most view modes show only some of the 30 lists, and each list window
    // adds to the start-up time, so a cuelist gets its window only when a
    // page or a command needs it; these answer for a list without making it.
    std::vector<int> RowSlotsOf(int cueList) const;
    void SetRowOrderOf(int cueList, const std::vector<int>& slots);
    int SelectedStepOf(int cueList) const;
    void SelectStepsOf(int cueList, const std::vector<int>& slots);
    int PageOf(int cueList) const;

    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnExportSceneBank(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    void OnViewDmx(wxCommandEvent& event);
    void OnViewTimeline(wxCommandEvent& event);
    void OnUpdateViewTimeline(wxUpdateUIEvent& event);
    void OnMergeDmx(wxCommandEvent& event);
    void OnUpdateMergeDmx(wxUpdateUIEvent& event);
    void OnGrabDmx(wxCommandEvent& event);
    void OnSettings(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnPollTimer(wxTimerEvent& event);
    void ScheduleNextTick();
    void OnSessionReport(const SessionReport& report);
    void ShowTransferStatus(const wxString& text);
    // Runs a transfer that start began, under a progress dialog with Cancel,
    // and returns how it ended; the window keeps handling events meanwhile.
    SessionEvent RunTransfer(const wxString& title, bool started);
    void ShowTransferProgress(int blocks);

    bool BackUpControllerShow();
    void OnRestoreBackup(wxCommandEvent& event);

    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    // Puts a change made by a command into the undo history (applying it if
    // it is not applied yet); an empty one changes nothing.
    void SubmitEdit(const wxString& name, ShowEdit edit, dxViewState before);
    // A change through ShowParts: op runs on the show, and what it changed
    // in the parts becomes the history's entry.
    void EditParts(const wxString& name, const std::function<void()>& op);
    // After the show or its history changed: title, menu labels, step total.
    void AfterShowChange();
    void ShowKeysAfterHistoryStep();
    void ForgetHistory();
    void CreateStepTotalField();
    void UpdateStepTotal();
    // Before Save or Export writes an image: no step may be left out
    // unasked. False when the user cancelled.
    bool ConfirmNoUnwrittenSteps();
    bool SaveOverLimitAsJson();

    // The current cuelist, after following the selected page; null when
    // there is none.
    using StepOnChange = std::function<int(const dxCueList& list)>;
    dxCueList* FollowSelectedPage(const StepOnChange& stepOnChange);
    // Stores the Editor pane's levels as the step the dialog names, as the
    // undo history's entry name.
    void StoreStepWithDialog(const wxString& name, const dxViewState& before, dxCueList& list,
                             int stepNumber, StepTime fade, StepTime duration);

    void DeselectSteps();
    void OnRecordStep(wxCommandEvent& event);
    void OnAddStep(wxCommandEvent& event);
    void OnDeleteStep(wxCommandEvent& event);
    void OnClearCuelist(wxCommandEvent& event);
    void OnClearEditor(wxCommandEvent& event);
    void OnPreheatEdit(wxCommandEvent& event);
    void OnPreheatStore(wxCommandEvent& event);
    void OnPreheatClear(wxCommandEvent& event);
    void OnMaskEdit(wxCommandEvent& event);
    void OnMaskStore(wxCommandEvent& event);
    void OnMaskClear(wxCommandEvent& event);
    void OnFineChannels(wxCommandEvent& event);
    void OnKeypad(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);

    // What the Editor pane's levels were loaded from; its caption says it,
    // until the levels are changed and become new levels.
    enum class EditorHolds { kNothing, kStep, kPreheat, kMask, kNewLevels };
    void LoadIntoEditor(EditorHolds holds, const DmxLevels& levels);
    void NoteEditorHolds(EditorHolds holds);
    wxString EditorCaption() const;
    void UpdateEditorCaption(wxIdleEvent& event);

    // Every change the step editing commands make to the cuelists goes
    // through here and becomes one entry of the undo history, named as the
    // Edit menu's Undo names it; the rows follow the slots themselves, the
    // Editor pane is kept honest here. change says whether it changed
    // anything; so does the result.
    bool ChangeCueLists(const wxString& name, std::initializer_list<int> cueLists,
                        const std::function<bool()>& change);
    wxString CueListName(int cueList) const;
    std::vector<CueStep> SelectedStepsOf(const dxCueList& list) const;
    std::vector<CueStep> CopySelectedSteps(const wxString& caption);
    void SelectChangedSteps(int cueList, const std::vector<int>& slots);
    int ChooseOtherCueList(const wxString& title, const wxString& message);
    void OnCopySteps(wxCommandEvent& event);
    void OnCutSteps(wxCommandEvent& event);
    void OnPasteSteps(wxCommandEvent& event);
    void OnInsertStep(wxCommandEvent& event);
    void OnMoveSteps(wxCommandEvent& event);
    void EnableStepDragging(int cueList);
    void DropSteps(int cueList, int beforeSlot);
    void OnCopyCuelist(wxCommandEvent& event);
    void OnSwapCuelists(wxCommandEvent& event);

    void OnViewMode(wxCommandEvent& event);
    void OnAdvancePage(wxCommandEvent& event);
    void SelectFirstPageAgain();
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnStepSelected(wxListEvent& event);

    void CreatePreviewPane();
    void LoadOutputSettings();
    void StartPreview();
    void PreviewTick();
    void ShowPreviewStatus();
    void SwitchOutput(bool on);
    void OnPreviewPlayPause(wxCommandEvent& event);
    void OnPreviewStop(wxCommandEvent& event);
    void OnPreviewNextStep(wxCommandEvent& event);
    void OnViewPreview(wxCommandEvent& event);
    void OnOutputToOla(wxCommandEvent& event);
    void OnUpdateOutputToOla(wxUpdateUIEvent& event);
    void OnOlaUniverse(wxCommandEvent& event);
    void OnPreviewTimer(wxTimerEvent& event);

    // The show comes first: the members below that carry its parts' names
    // refer into it, and the cue lists follow its cuelists until they die.
    ::Show m_show; // "::": inside a window, Show names wxWindow::Show
    DeviceSettings& m_settings = m_show.m_settings;
    int m_viewMode = 0;
    wxAuiManager m_auiManager;
    wxTimer m_pollTimer;
    std::chrono::steady_clock::time_point m_nextTick{};
    DeviceSession m_session;
    wxAuiNotebook m_notebook;
    std::array<dxCueList*, kCueListCount> m_cueLists{}; // null until made
    // The row order of each cuelist that has no window yet.
    std::array<std::unique_ptr<CueRowFollower>, kCueListCount> m_unlistedRows;
    DmxLevels& m_preheat = m_show.m_preheat;
    DmxLevels& m_mask = m_show.m_mask;
    Mask16Table& m_mask16 = m_show.m_mask16;
    int m_curCueList = 0;
    int m_curStep = -1;
    dxChannelEditor* m_editor = nullptr;
    int m_liveCount = 0;
    DmxLevels m_liveLevels{};
    bool m_mergeDmx = false;
    dxChannelDisplay* m_deviceDisplay = nullptr;
    class dxProgressWait* m_progressWait = nullptr; // while a transfer or an export runs
    SessionEvent m_transferEnd = SessionEvent::TransferFailed;
    bool m_transferEnded = true;
    // Counts the transfers begun, so that one ending late does not restart
    // the ticks while the next runs.
    int m_transfersRun = 0;
    bool m_closeAfterWait = false;
    dxTimelinePane* m_timeline = nullptr;
    wxString m_fileName;
    EditorHolds m_editorHolds = EditorHolds::kNothing;
    int m_editorCueList = -1; // the step the pane holds, for kStep
    int m_editorSlot = -1;
    DmxLevels m_editorLoaded{};

    std::unique_ptr<dxCuePreview> m_preview = std::make_unique<dxCuePreview>();
    wxTimer m_previewTimer;
    dxChannelDisplay* m_previewDisplay = nullptr;
    int m_previewList = -1; // the cuelist being previewed
    bool m_outputToOla = false;
    unsigned m_olaUniverse = 1;
    std::unique_ptr<DmxOutput> m_output;
    OutputMaker m_makeOutput;
    dxUndoHistory m_history;
    class wxStaticText* m_stepTotal = nullptr;

    dxPathAsker m_askPath;
    AboutPresenter m_showAbout;
    dxTypedKeypadKeys m_typedKeypadKeys{*this};
    dxMenuKeyboard m_menuKeyboard{*this};
    wxFileHistory m_recentFiles;
    // Where the first start puts the window, against a manager that places it elsewhere.
    wxRect m_firstPlace;

    wxDECLARE_EVENT_TABLE();
};
