#include "EditorFrame.h"

#include "ChannelDisplay.h"
#include "ChannelEditor.h"
#include "CommandIds.h"
#include "CueList.h"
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
const wxSize kChannelPaneSize(300, 200);
const wxSize kChannelPaneMinSize(150, 150);
const wxSize kFrameSize(830, 600);
// Tabs, column headings and a few rows of steps: the notebook's least size.
const wxSize kCueNotebookMinSize(250, 160);
// Room for a pane caption and the sashes between the panes.
constexpr int kPaneFrameAllowance = 30;
} // namespace

dxEditorFrame::dxEditorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame"),
      m_document(*this, kUndoLevels),
      m_cues(
          *this, m_show, [this](int cueList, int slot) { LoadChosenStep(cueList, slot); },
          [this](int cueList, int beforeSlot) { DropSteps(cueList, beforeSlot); }),
      m_prompter(this, [this](const dxFileRequest& request,
                              wxString& path) { return AskPathWithDialog(this, request, path); }),
      m_showAbout([](const wxAboutDialogInfo& info) { wxAboutBox(info); }) {
    wxTheApp->SetVendorName(kVendorName);
    SetIcon(wxIcon(FrameIcon_xpm));
    BuildMenuBar();
    CreateRecentFilesMenu();
    m_device.Start();
    m_status.Create();

    m_auiManager.SetManagedWindow(this);
    m_auiManager.SetFlags(m_auiManager.GetFlags() | wxAUI_MGR_ALLOW_ACTIVE_PANE |
                          wxAUI_MGR_TRANSPARENT_DRAG);
    m_cues.Create(m_auiManager);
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
    m_device.ShowStatus(DeviceStatus::kNoDeviceFound);

    m_cues.ShowMode(ViewMode::kButtons, m_settings.upDownPlayback == 1);
    wxMenu* editMenu = nullptr;
    GetMenuBar()->FindItem(wxID_UNDO, &editMenu);
    m_document.History().SetEditMenu(editMenu);
    m_document.SetChangeListener([this] { AfterShowChange(); });
    m_document.ForgetHistory();
    m_labels.BindCommands(*this);
    m_editor->SetFixtureChannels(
        [this](int fixture) { return m_labels.IntensityChannelsOf(fixture); });
    m_print.BindCommands(*this);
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
    m_device.Stop();
    m_auiManager.UnInit();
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

void dxEditorFrame::ShowChannelLabels(const std::vector<ChannelLabel>& labels) {
    for (dxChannelDisplay* pane :
         std::initializer_list<dxChannelDisplay*>{m_editor, m_deviceDisplay, m_previewDisplay})
        if (pane)
            pane->SetChannelLabels(labels);
}

// The menu marks the mode also when an accelerator or a test chose it.
void dxEditorFrame::OnViewMode(wxCommandEvent& event) {
    GetMenuBar()->Check(event.GetId(), true);
    m_cues.ShowMode(ViewModeOfCommand(event.GetId()), m_settings.upDownPlayback == 1);
}

void dxEditorFrame::OnAdvancePage(wxCommandEvent& event) {
    m_cues.AdvancePage(event.GetId() == kIdNextPage);
}

// A show that replaced the previous one gets the pages its own playback
// setting asks for, and no step of the old show stays current.
void dxEditorFrame::StartOnReplacedShow() {
    m_cues.ShowMode(m_cues.Mode(), m_settings.upDownPlayback == 1);
    m_cues.SetCurrent(m_cues.SelectedCueList(), -1);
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
