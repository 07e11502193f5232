// The editor's one main window. It owns the show's document
// (dxShowDocument: the show, its undo history and its file) for the life of
// the program and keeps what the window showed around each change for it,
// the rooms that own the cue notebook (dxCueWorkspace), the controller link (dxDeviceController)
// and the preview (dxPreviewController), the Device DMX, Editor, Timeline and Preview panes, the
// status fields, and the menu bar and accelerators.
#pragma once

#include "CommandIds.h"
#include "CueWorkspace.h"
#include "DeviceController.h"
#include "DmxOutput.h"
#include "FileRequest.h"
#include "LabelsController.h"
#include "MenuKeyboard.h"
#include "PreviewController.h"
#include "PrintCommands.h"
#include "Prompter.h"
#include "Show.h"
#include "ShowDocument.h"
#include "StatusFields.h"
#include "TypedKeypadKeys.h"

#include <array>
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

class dxChannelDisplay;
class dxChannelEditor;
class dxCueList;
class dxTimelinePane;
struct TimelineSubject;

class dxEditorFrame : public wxFrame,
                      private dxDeviceWindow,
                      private dxPreviewWindow,
                      private dxViewKeeper,
                      private dxLabelsWindow {
public:
    dxEditorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~dxEditorFrame() override;

    // Fills a 65,536-byte image from the show; false (after telling the
    // user) when the steps do not fit, or without an image.
    bool BuildImage(std::uint8_t* image);
    // The show a New starts with, and an empty Editor pane.
    void ResetShow();
    // Resets the show, then reads the image into it.
    bool ParseImage(const std::uint8_t* image);
    // The image's show in place of the current one, as an undoable change.
    void ReplaceShowFromImage(const wxString& name, const std::uint8_t* image);

    // A file is read in the form it holds; a path ending in .json is written
    // as the show's JSON form, any other as a settings file. Both say what
    // went wrong themselves.
    bool LoadFile(const wxString& path);
    bool SaveFile(const wxString& path);
    bool SaveFileWithExtension(const wxString& typed);
    void UpdateTitle();

    // The show has changes that no Save has written.
    bool IsModified() const { return m_document.IsModified(); }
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

    const wxCommandProcessor& History() const { return m_document.History(); }
    void ExportSceneBank(const wxString& path);

    void StartOnReplacedShow();
    // Index of the cuelist on the selected notebook page, -1 without one.
    int SelectedCueList() const { return m_cues.SelectedCueList(); }
    // The list window of a cuelist, made when it is first needed.
    dxCueList& CueListView(int cueList) { return m_cues.CueListView(cueList); }

    int CurCueList() const { return m_cues.CurCueList(); }
    int CurStep() const { return m_cues.CurStep(); }
    const wxString& FileName() const { return m_document.Path(); }
    const ::Show& GetShow() const { return m_document.Show(); }
    dxTimelinePane* TimelinePane() const { return m_timeline; }

    // The frame asks for file names and shows its About box through these,
    // so that they can be answered without a person at the screen.
    void SetPathAsker(dxPathAsker asker) { m_prompter.SetPathAsker(std::move(asker)); }
    using AboutPresenter = std::function<void(const wxAboutDialogInfo& info)>;
    void SetAboutPresenter(AboutPresenter presenter) { m_showAbout = std::move(presenter); }

    const dxCuePreview& Preview() const { return m_preview.Preview(); }
    // Milliseconds from the preview's first frame to the frame shown.
    std::int64_t PreviewTime() const { return Preview().Position().time; }
    // Where "Output to OLA" sends to; tests put their own output here.
    using OutputMaker = dxPreviewController::OutputMaker;
    void SetOutputMaker(OutputMaker maker) { m_preview.SetOutputMaker(std::move(maker)); }

    // The device link, for tests that step it tick by tick.
    DeviceSession& Session() { return m_device.Session(); }

    const ShowLabels& GetLabels() const { return m_document.Labels(); }
    // The patch and the cuelists' names, and printing, for tests that
    // answer their questions.
    dxLabelsController& Labels() { return m_labels; }
    dxPrintCommands& Printing() { return m_print; }

private:
    void BuildMenuBar();
    void InstallAccelerators();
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
    void OnPollTimer(wxTimerEvent&) { m_device.Poll(); }
    // What the device controller asks of the window.
    void ShowDeviceStatus(DeviceStatus status) override { m_status.ShowDevice(status); }
    void ShowLiveLevels(const DmxLevels& levels) override;
    const DmxLevels& LevelsToSend() const override;
    void WaitForTransfer(const wxString& title, const std::function<void()>& cancel) override;
    void ShowTransferProgress(int blocks) override;
    void EndTransferWait() override;

    bool BackUpControllerShow();
    void OnRestoreBackup(wxCommandEvent& event);

    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    // What the document asks of the window around a change.
    dxViewState CaptureView() const override;
    std::vector<int> RowSlotsOf(int cueList) const override { return m_cues.RowSlotsOf(cueList); }
    void RestoreView(const dxViewState& view) override;
    void FollowEdit(const ShowEdit& edit) override;
    // After the show or its history changed: title and step total.
    void AfterShowChange();
    void ShowKeysAfterHistoryStep();
    void UpdateStepTotal();
    // Before Save or Export writes an image: no step may be left out
    // unasked. False when the user cancelled.
    bool ConfirmNoUnwrittenSteps();
    bool SaveOverLimitAsJson();

    // Stores the Editor pane's levels as the step the dialog names, as the
    // undo history's entry name.
    void StoreStepWithDialog(const wxString& name, const dxViewState& before, dxCueList& list,
                             int stepNumber, StepTime fade, StepTime duration);

    void LeaveSteps();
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
    // Nothing in the Editor pane, as a show that starts over leaves it.
    void EmptyEditorPane();
    wxString EditorCaption() const;
    void UpdateEditorCaption(wxIdleEvent& event);

    // Every change the step editing commands make to the cuelists goes
    // through here and becomes one entry of the undo history, named as the
    // Edit menu's Undo names it; the rows follow the slots themselves, the
    // Editor pane is kept honest here. change says whether it changed
    // anything; so does the result.
    bool ChangeCueLists(const wxString& name, std::initializer_list<int> cueLists,
                        const std::function<bool()>& change);
    std::vector<CueStep> SelectedStepsOf(int cueList);
    std::vector<CueStep> CopySelectedSteps(const wxString& caption);
    void SelectChangedSteps(int cueList, const std::vector<int>& slots);
    int ChooseOtherCueList(const wxString& title, const wxString& message);
    void OnCopySteps(wxCommandEvent& event);
    void OnCutSteps(wxCommandEvent& event);
    void OnPasteSteps(wxCommandEvent& event);
    void OnInsertStep(wxCommandEvent& event);
    void OnMoveSteps(wxCommandEvent& event);
    void DropSteps(int cueList, int beforeSlot);
    void OnCopyCuelist(wxCommandEvent& event);
    void OnSwapCuelists(wxCommandEvent& event);

    void OnViewMode(wxCommandEvent& event);
    void OnAdvancePage(wxCommandEvent& event);
    void OnPageChanged(wxAuiNotebookEvent& event) { m_cues.OnPageChanged(event); }
    void OnStepSelected(wxListEvent& event) { m_cues.OnStepSelected(event); }
    // A row chosen in a list: its step goes into the Editor pane.
    void LoadChosenStep(int cueList, int slot);

    void CreatePreviewPane();
    void LoadOutputSettings();
    // What the preview asks of the window.
    void ShowPreviewLevels(const DmxLevels& levels) override;
    const DmxLevels& EditorLevels() const override;
    void MarkPlayingStep(int cueList, int slot) override;
    void ShowPreviewPane() override;
    void ShowPreviewStatus(const wxString& text) override;
    void ArmPreviewTimer(int periodMs) override;
    void OnPreviewPlayPause(wxCommandEvent& event);
    void OnPreviewStop(wxCommandEvent& event);
    void OnPreviewNextStep(wxCommandEvent& event);
    void OnViewPreview(wxCommandEvent& event);
    void OnOutputToOla(wxCommandEvent& event);
    void OnUpdateOutputToOla(wxUpdateUIEvent& event);
    void OnOlaUniverse(wxCommandEvent& event);
    void OnPreviewTimer(wxTimerEvent& event);

    // What the labels ask of the window.
    void ShowChannelLabels(const std::vector<ChannelLabel>& labels) override;
    wxWindow* DialogParent() override { return this; }

    // The document comes first: the members below that carry its show's
    // names refer into it, and the cue lists follow its cuelists until they
    // die.
    dxShowDocument m_document;
    ::Show& m_show = m_document.Show(); // "::": inside a window, Show names wxWindow::Show
    DeviceSettings& m_settings = m_show.m_settings;
    wxAuiManager m_auiManager;
    dxDeviceController m_device{*this, *this, kIdPollTimer};
    dxCueWorkspace m_cues;
    DmxLevels& m_preheat = m_show.m_preheat;
    DmxLevels& m_mask = m_show.m_mask;
    Mask16Table& m_mask16 = m_show.m_mask16;
    dxChannelEditor* m_editor = nullptr;
    dxChannelDisplay* m_deviceDisplay = nullptr;
    class dxProgressWait* m_progressWait = nullptr; // while a transfer or an export runs
    bool m_closeAfterWait = false;
    dxTimelinePane* m_timeline = nullptr;
    EditorHolds m_editorHolds = EditorHolds::kNothing;
    int m_editorCueList = -1; // the step the pane holds, for kStep
    int m_editorSlot = -1;
    DmxLevels m_editorLoaded{};

    dxPreviewController m_preview{*this};
    wxTimer m_previewTimer;
    dxChannelDisplay* m_previewDisplay = nullptr;
    dxStatusFields m_status{*this};

    dxDialogPrompter m_prompter;
    dxLabelsController m_labels{*this, m_document, m_cues};
    dxPrintCommands m_print{*this, m_document};
    AboutPresenter m_showAbout;
    dxTypedKeypadKeys m_typedKeypadKeys{*this};
    dxMenuKeyboard m_menuKeyboard{*this};
    wxFileHistory m_recentFiles;
    // Where the first start puts the window, against a manager that places it elsewhere.
    wxRect m_firstPlace;

    wxDECLARE_EVENT_TABLE();
};
