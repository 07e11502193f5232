#include "EditorFrame.h"

#include "ChannelDisplay.h"
#include "ChannelEditor.h"
#include "CommandIds.h"
#include "CueList.h"
#include "CueRowOrder.h"
#include "FrameIcon.xpm"
#include "ProgramInfo.h"
#include "ProgressWait.h"
#include "ShowDropTarget.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/icon.h>

namespace {
constexpr int kEditorPaneHeight = 250;
// Undo levels kept; a recorded step costs about 1 KB of them.
constexpr int kUndoLevels = 1000;
const wxSize kCueListSize(200, 100);
const wxSize kChannelPaneSize(300, 200);
const wxSize kChannelPaneMinSize(150, 150);
const wxSize kFrameSize(830, 600);
// Tabs, column headings and a few rows of steps.
const wxSize kCueNotebookMinSize(250, 160);
// Room for a pane caption and the sashes between the panes.
constexpr int kPaneFrameAllowance = 30;
} // namespace

dxEditorFrame::dxEditorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame"),
      m_pollTimer(this, kIdPollTimer),
      // Reports come on the session's worker thread; CallAfter hands them to
      // this one, also while a modal dialog runs its own event loop.
      m_session([this](const SessionReport& report) {
          CallAfter([this, report] { OnSessionReport(report); });
      }),
      m_history(kUndoLevels), m_askPath([this](const dxFileRequest& request, wxString& path) {
          return AskPathWithDialog(this, request, path);
      }),
      m_showAbout([](const wxAboutDialogInfo& info) { wxAboutBox(info); }) {
    wxTheApp->SetVendorName(kVendorName);
    SetIcon(wxIcon(FrameIcon_xpm));
    BuildMenuBar();
    CreateRecentFilesMenu();
    m_pollTimer.Start(DeviceSession::kPollPeriodMs);
    m_session.Start();
    m_status.Create();

    m_auiManager.SetManagedWindow(this);
    m_auiManager.SetFlags(m_auiManager.GetFlags() | wxAUI_MGR_ALLOW_ACTIVE_PANE |
                          wxAUI_MGR_TRANSPARENT_DRAG);
    CreateCueNotebook();
    CreateChannelPanes();
    CreateTimelinePane();
    CreatePreviewPane();
    m_auiManager.Update();
    SetSize(kFrameSize);
    // Smaller, the manager would squeeze the step list to nothing and drop
    // the channel panes' captions.
    SetMinClientSize(wxSize(kCueNotebookMinSize.x + kChannelPaneMinSize.x + kPaneFrameAllowance,
                            kCueNotebookMinSize.y + kEditorPaneHeight + kPaneFrameAllowance));
    InstallAccelerators();

    m_editor->ClearKeys();
    m_status.Show(StatusField::kMessage, m_editor->KeysText());
    m_status.ShowDevice(DeviceStatus::kNoDeviceFound);

    ApplyViewMode(kIdViewModeB);
    m_viewMode = kIdViewModeB;
    m_mask16.fill(0);
    m_fileName.clear();
    UpdateTitle();
    ParseImage(nullptr);
    m_mergeDmx = true;
    wxMenu* editMenu = nullptr;
    GetMenuBar()->FindItem(wxID_UNDO, &editMenu);
    m_history.SetEditMenu(editMenu);
    ForgetHistory();
    LoadOutputSettings();
    Bind(wxEVT_IDLE, &dxEditorFrame::UpdateEditorCaption, this);
    SetDropTarget(new dxShowDropTarget(*this));
    RestoreWindowPlace();
}

// The manager lets go of the frame first; the notebook member then takes the
// cue lists with it while the show they follow is still alive.
// The device worker ends first, so that no report is on its way while the
// frame goes.
dxEditorFrame::~dxEditorFrame() {
    m_session.Stop();
    m_auiManager.UnInit();
}

void dxEditorFrame::CreateCueNotebook() {
    m_notebook.Create(this, kIdCueNotebook, wxDefaultPosition, wxDefaultSize,
                      wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_WINDOWLIST_BUTTON);
    for (int i = 0; i < kCueListCount; ++i)
        m_unlistedRows[i] = std::make_unique<CueRowFollower>(m_show.m_cueLists[i]);
    m_auiManager.AddPane(&m_notebook, wxAuiPaneInfo()
                                          .Name("Cue")
                                          .Caption("Cue")
                                          .CenterPane()
                                          .CaptionVisible(false)
                                          .MinSize(kCueNotebookMinSize)
                                          .PinButton(false)
                                          .CloseButton(false));
}

void dxEditorFrame::CreateChannelPanes() {
    m_deviceDisplay =
        new dxChannelDisplay(this, kIdDeviceDisplay, wxDefaultPosition, kChannelPaneSize);
    m_auiManager.AddPane(m_deviceDisplay, wxAuiPaneInfo()
                                              .Name("Device DMX")
                                              .Caption("Device DMX")
                                              .Right()
                                              .CaptionVisible(true)
                                              .PinButton(false)
                                              .MinSize(kChannelPaneMinSize)
                                              .CloseButton(true));
    m_editor = new dxChannelEditor(this, kIdChannelEditor, wxDefaultPosition, kChannelPaneSize);
    m_auiManager.AddPane(m_editor, wxAuiPaneInfo()
                                       .Name("Editor")
                                       .Caption("Editor")
                                       .Bottom()
                                       .CaptionVisible(true)
                                       .PinButton(false)
                                       .MinSize(kChannelPaneMinSize)
                                       .CloseButton(false));
    m_editor->SetSize(m_editor->GetSize().GetWidth(), kEditorPaneHeight);
}

// A list is a hidden child of the notebook until the view mode gives it a
// page, and it stays one when the page goes, so every cuelist keeps its rows
// whichever mode shows it. It starts with the rows the cuelist has kept
// without it.
dxCueList& dxEditorFrame::CueListView(int cueList) {
    if (dxCueList* made = m_cueLists[cueList])
        return *made;
    std::vector<int> rows = m_unlistedRows[cueList]->Slots();
    m_unlistedRows[cueList].reset(); // the list follows the slots from here
    auto* list = new dxCueList(&m_notebook, kIdFirstCueList + cueList, m_show.m_cueLists[cueList],
                               wxDefaultPosition, kCueListSize, wxLC_REPORT | wxBORDER_SUNKEN);
    list->Hide();
    list->SetRowOrder(rows);
    m_cueLists[cueList] = list;
    EnableStepDragging(cueList);
    return *list;
}

std::vector<int> dxEditorFrame::RowSlotsOf(int cueList) const {
    const dxCueList* list = m_cueLists[cueList];
    return list ? list->RowSlots() : m_unlistedRows[cueList]->Slots();
}

void dxEditorFrame::SetRowOrderOf(int cueList, const std::vector<int>& slots) {
    if (dxCueList* list = m_cueLists[cueList])
        list->SetRowOrder(slots);
    else
        m_unlistedRows[cueList]->Reorder(slots);
}

// Only a list window has a selection.
int dxEditorFrame::SelectedStepOf(int cueList) const {
    const dxCueList* list = m_cueLists[cueList];
    return list ? list->SelectedStep() : -1;
}

void dxEditorFrame::SelectStepsOf(int cueList, const std::vector<int>& slots) {
    if (m_cueLists[cueList] || !slots.empty())
        CueListView(cueList).SelectSteps(slots);
}

int dxEditorFrame::PageOf(int cueList) const {
    dxCueList* list = m_cueLists[cueList];
    return list ? m_notebook.GetPageIndex(list) : wxNOT_FOUND;
}

int dxEditorFrame::CueListIndex(const wxWindow* page) const {
    auto found = std::find(m_cueLists.begin(), m_cueLists.end(), page);
    return page && found != m_cueLists.end() ? static_cast<int>(found - m_cueLists.begin()) : -1;
}

int dxEditorFrame::SelectedCueList() const {
    int page = m_notebook.GetSelection();
    return page < 0 ? -1 : CueListIndex(m_notebook.GetPage(page));
}

void dxEditorFrame::OnExit(wxCommandEvent&) {
    Close(false);
}

// A transfer or export under way is canceled first; the window closes once
// it has stopped, a transfer at the latest after one time-out. Closing is
// also the way out when the desktop session ends: the application asks the
// window to close, and a veto keeps the session from ending.
void dxEditorFrame::OnClose(wxCloseEvent& event) {
    if (m_progressWait && event.CanVeto()) {
        m_closeAfterWait = true;
        m_progressWait->Cancel();
        event.Veto();
        return;
    }
    if (event.CanVeto() && !ConfirmDiscard()) {
        event.Veto();
        return;
    }
    RememberPaneLayout();
    event.Skip();
}
