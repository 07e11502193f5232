#include "EditorFrame.h"

#include "AboutInfo.h"
#include "ChannelDisplay.h"
#include "ChannelEditor.h"
#include "CommandIds.h"
#include "CueList.h"
#include "FrameIcon.xpm"
#include "JournalRecovery.h"
#include "MenuBar.h"
#include "NativePath.h"
#include "ProgramInfo.h"
#include "ShowDropTarget.h"
#include "ShowJournal.h"
#include "UserFolders.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/icon.h>
#include <wx/translation.h>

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

// What no room binds itself: the window's own close, and the notebook's and
// the lists' events, which the workspace takes from here.
wxBEGIN_EVENT_TABLE(dxEditorFrame, dxLayoutFrame)
    EVT_MENU(wxID_EXIT, dxEditorFrame::OnExit)
    EVT_CLOSE(dxEditorFrame::OnClose)
    EVT_AUINOTEBOOK_PAGE_CHANGED(kIdCueNotebook, dxEditorFrame::OnPageChanged)
    wxDECLARE_EVENT_TABLE_ENTRY(wxEVT_LIST_ITEM_SELECTED, kIdFirstCueList, kIdLastCueList,
                                wxListEventHandler(dxEditorFrame::OnStepSelected), nullptr),
wxEND_EVENT_TABLE()

dxEditorFrame::dxEditorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size)
    : dxLayoutFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame"),
      m_document(m_shownView, kUndoLevels),
      m_cues(
          *this, m_show, [this](int cueList, int slot) { m_editing.LoadChosenStep(cueList, slot); },
          [this](int cueList, int beforeSlot) { m_editing.DropSteps(cueList, beforeSlot); }),
      m_prompter(this, [this](const dxFileRequest& request, wxString& path) {
          return AskPathWithDialog(this, request, path);
      }) {
    // The pane manager lays the panes out through the frame's Layout; the
    // window's memory first makes room for what is shown.
    SetBeforeLayout([this] { m_windowMemory.BeforeLayout(); });
    wxTheApp->SetVendorName(kVendorName);
    SetIcon(wxIcon(FrameIcon_xpm));
    BuildEditorMenuBar(*this);
    m_files.CreateRecentFilesMenu(*GetMenuBar()->GetMenu(0));
    m_files.BindCommands(*this);
    m_device.Start();
    m_deviceCommands.BindCommands(*this);
    m_status.Create();

    m_auiManager.SetManagedWindow(this);
    m_auiManager.SetFlags(m_auiManager.GetFlags() | wxAUI_MGR_ALLOW_ACTIVE_PANE |
                          wxAUI_MGR_TRANSPARENT_DRAG);
    m_cues.Create(m_auiManager);
    CreateChannelPanes();
    m_auiManager.Update();
    SetSize(kFrameSize);
    // Smaller, the manager would squeeze the step list to nothing and drop
    // the channel panes' captions.
    SetMinClientSize(wxSize(kCueNotebookMinSize.x + kChannelPaneMinSize.x + kPaneFrameAllowance,
                            kCueNotebookMinSize.y + kEditorPaneHeight + kPaneFrameAllowance));
    InstallEditorAccelerators(*this);
    m_cues.BindCommands(*this);
    m_help.BindCommands(*this);
    m_preview.BindCommands(*this);
    m_timeline.BindCommands(*this);

    m_status.Show(StatusField::kMessage, m_editor->KeysText());
    m_device.ShowStatus(DeviceStatus::kNoDeviceFound);

    m_cues.ShowMode(ViewMode::kButtons, m_settings.upDownPlayback == 1);
    wxMenu* editMenu = nullptr;
    GetMenuBar()->FindItem(wxID_UNDO, &editMenu);
    m_document.History().SetEditMenu(editMenu);
    m_document.ForgetHistory();
    m_preview.LoadSettings();
    m_editorPane.BindCommands(*this);
    m_editing.BindCommands(*this);
    m_labels.BindCommands(*this);
    m_editor->SetFixtureChannels(
        [this](int fixture) { return m_labels.IntensityChannelsOf(fixture); });
    m_print.BindCommands(*this);
    SetDropTarget(new dxShowDropTarget(m_files, [this] { return IsWaiting(); }));
    m_windowMemory.Restore([this](const wxString& layout) {
        m_timeline.MakeIfShownIn(layout);
        m_preview.MakeIfShownIn(layout);
    });
}

// The manager lets go of the frame first; the notebook member then takes the
// cue lists with it while the show they follow is still alive.
// The device worker ends first, so that no report is on its way while the
// frame goes.
dxEditorFrame::~dxEditorFrame() {
    SetBeforeLayout(nullptr); // the window's memory goes before the frame does
    m_device.Stop();
    m_auiManager.UnInit();
}

// A journal that cannot be written is reported once each time it fails;
// the report comes from the journal's writer thread.
void dxEditorFrame::KeepJournal() {
    auto journal =
        std::make_unique<ShowJournal>(RecoveryFolder(), [this](const JournalReport& report) {
            if (report.event == JournalEvent::Failed)
                CallAfter([this, error = report.error] {
                    m_prompter.Tell("Unsaved changes are not being kept for recovery.\n" +
                                        FromNative(error),
                                    "Recovery");
                });
        });
    m_document.KeepJournal(std::move(journal));
    dxJournalRecovery recovery(m_prompter, m_document, RecoveryFolder(), BackupFolder());
    if (recovery.OfferLeftJournals()) {
        m_editorPane.Empty();
        m_cues.StartOnReplacedShow();
    }
}

void dxEditorFrame::CreateChannelPanes() {
    m_deviceCommands.CreatePane(*this, m_auiManager);
    m_deviceCommands.RestoreInput();
    m_editor = new dxChannelEditor(this, kIdChannelEditor, wxDefaultPosition, kChannelPaneSize);
    m_auiManager.AddPane(m_editor, wxAuiPaneInfo()
                                       .Name("Editor")
                                       .Caption(_("Editor"))
                                       .Bottom()
                                       .CaptionVisible(true)
                                       .PinButton(false)
                                       .MinSize(kChannelPaneMinSize)
                                       .CloseButton(false));
    m_editor->SetSize(m_editor->GetSize().GetWidth(), kEditorPaneHeight);
    m_editorPane.Attach(*m_editor, m_auiManager);
}

// The Preview pane, made when first shown, keeps them for then.
void dxEditorFrame::ShowChannelLabels(const std::vector<ChannelLabel>& labels) {
    m_editor->SetChannelLabels(labels);
    if (auto* device = dynamic_cast<dxChannelDisplay*>(FindWindow(kIdDeviceDisplay)))
        device->SetChannelLabels(labels);
    m_preview.SetChannelLabels(labels);
}

void dxEditorFrame::OnExit(wxCommandEvent&) {
    Close(false);
}

// A transfer or export under way is canceled first; the window closes once
// it has stopped, a transfer at the latest after one time-out. Closing is
// also the way out when the desktop session ends: the application asks the
// window to close, and a veto keeps the session from ending.
void dxEditorFrame::OnClose(wxCloseEvent& event) {
    if (m_waits.PutOffClose(event))
        return;
    if (event.CanVeto() && !m_files.ConfirmDiscard()) {
        event.Veto();
        return;
    }
    m_windowMemory.RememberPaneLayout();
    event.Skip();
}
