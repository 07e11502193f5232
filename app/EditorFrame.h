// The editor's one main window. It owns the show for the life of the
// program, the 30 cue list views bound to its cuelists, the two channel
// panes, the menu bar and accelerators, and the device poll timer.
#pragma once

#include "CuePreview.h"
#include "DmxOutput.h"
#include "FileRequest.h"
#include "Show.h"
#include "TypedKeypadKeys.h"
#include "UsbDevice.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>
#include <wx/aboutdlg.h>
#include <wx/aui/aui.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

class dxChannelDisplay;
class dxChannelEditor;
class dxCueList;
class dxTimelinePane;
struct TimelineSubject;

class dxEditorFrame : public wxFrame {
public:
    // The device poll timer's period, and the wait before the first attempt
    // to connect (and after a link was made), in milliseconds.
    static constexpr int kPollPeriodMs = 40;
    static constexpr int kFirstAttemptDelayMs = 1000;

    dxEditorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~dxEditorFrame() override;

    // Fills a 65,536-byte image from the show; false (after telling the
    // user) when the steps do not fit, or without an image.
    bool BuildImage(std::uint8_t* image);
    // Resets the show, then reads image when one is given; false without one.
    bool ParseImage(const std::uint8_t* image);

    void LoadFile(const wxString& path);
    void SaveFile(const wxString& path);
    void SaveFileWithExtension(const wxString& typed);
    void UpdateTitle();
    void ExportSceneBank(const wxString& path);

    void ApplyViewMode(int viewMode);
    void StartOnReplacedShow();
    // Index of the cuelist on the selected notebook page, -1 without one.
    int SelectedCueList() const;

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
    void RememberPaneLayout();
    void CreateRecentFilesMenu();
    void RememberRecentFile(const wxString& path);
    void OnRecentFile(wxCommandEvent& event);
    int CueListIndex(const wxWindow* page) const;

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
    void ExchangeLiveDmx();
    void TryToConnect();
    void ShowTransferStatus(const wxString& text);

    // The current cuelist, after following the selected page; null when
    // there is none.
    using StepOnChange = std::function<int(const dxCueList& list)>;
    dxCueList* FollowSelectedPage(const StepOnChange& stepOnChange);
    void StoreStepWithDialog(dxCueList& list, int stepNumber, StepTime fade, StepTime duration);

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
    // through here, named as the Edit menu would name it to be undone; the
    // rows follow the slots themselves, the Editor pane is kept honest here.
    // change says whether it changed anything; so does the result.
    bool ChangeCueLists(const wxString& name, std::initializer_list<int> cueLists,
                        const std::function<bool()>& change);
    wxString CueListName(int cueList) const;
    std::vector<CueStep> SelectedStepsOf(const dxCueList& list) const;
    void SelectChangedSteps(int cueList, const std::vector<int>& slots);
    int ChooseOtherCueList(const wxString& title, const wxString& message);
    void OnCopySteps(wxCommandEvent& event);
    void OnCutSteps(wxCommandEvent& event);
    void OnPasteSteps(wxCommandEvent& event);
    void OnInsertStep(wxCommandEvent& event);
    void OnMoveSteps(wxCommandEvent& event);
    void EnableStepDragging();
    void DropSteps(int cueList, int beforeSlot);
    void OnCopyCuelist(wxCommandEvent& event);
    void OnSwapCuelists(wxCommandEvent& event);

    void OnViewMode(wxCommandEvent& event);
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
    dxUsbDevice m_device;
    wxAuiNotebook m_notebook;
    std::array<dxCueList*, kCueListCount> m_cueLists{};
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
    dxTimelinePane* m_timeline = nullptr;
    int m_connected = 0;
    int m_reconnectDelay = kFirstAttemptDelayMs;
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

    dxPathAsker m_askPath;
    AboutPresenter m_showAbout;
    dxTypedKeypadKeys m_typedKeypadKeys{*this};
    wxFileHistory m_recentFiles;

    wxDECLARE_EVENT_TABLE();
};
