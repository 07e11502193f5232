#include "DeviceCommands.h"

#include "ChannelDisplay.h"
#include "CommandIds.h"
#include "FileRequest.h"
#include "FileTypes.h"
#include "NativePath.h"
#include "SettingsFile.h"
#include "ShowBackups.h"
#include "UserFolders.h"

#include <ctime>
#include <memory>
#include <tuple>
#include <wx/aui/aui.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/textdlg.h>
#include <wx/translation.h>

namespace {
const char* const kInputUniverseKey = "/Device/OlaInputUniverse";
constexpr long kInputOff = -1;
constexpr int kBackupsKept = 20;
const wxSize kPaneSize(300, 200);
const wxSize kPaneMinSize(150, 150);

void OnMenu(wxEvtHandler& frame, int id, std::function<void()> command) {
    frame.Bind(
        wxEVT_MENU, [command](wxCommandEvent&) { command(); }, id);
}
} // namespace

void dxDeviceCommands::CreatePane(wxWindow& parent, wxAuiManager& panes) {
    m_panes = &panes;
    m_display = new dxChannelDisplay(&parent, kIdDeviceDisplay, wxDefaultPosition, kPaneSize);
    panes.AddPane(m_display, wxAuiPaneInfo()
                                 .Name("Device DMX")
                                 .Caption(_("Device DMX"))
                                 .Right()
                                 .CaptionVisible(true)
                                 .PinButton(false)
                                 .MinSize(kPaneMinSize)
                                 .CloseButton(true));
}

void dxDeviceCommands::BindCommands(wxEvtHandler& frame) {
    frame.Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { Poll(dxLiveInput::Clock::now()); }, kIdPollTimer);
    OnMenu(frame, kIdViewDmx, [this] { ViewDmx(); });
    OnMenu(frame, kIdMergeDmx, [this] { ToggleMerge(); });
    frame.Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(m_device.IsMerging()); },
        kIdMergeDmx);
    OnMenu(frame, kIdGrabDmx, [this] { GrabDmx(); });
    OnMenu(frame, kIdInputFromOla, [this] { ChooseInput(); });
    OnMenu(frame, kIdImport, [this] { m_wait.RunCommand([this] { Import(); }); });
    OnMenu(frame, kIdExport, [this] { m_wait.RunCommand([this] { Export(); }); });
    OnMenu(frame, kIdRestoreBackup, [this] { RestoreBackup(); });
}

void dxDeviceCommands::Poll(dxLiveInput::Clock::time_point now) {
    PollDevice();
    FollowInput(now);
}

// With no controller the session brings no levels, so the input's never
// mix with them; the check keeps it so should that change.
void dxDeviceCommands::PollDevice() {
    dxDevicePolled polled = m_device.Poll(m_editor.Levels());
    if (polled.liveLevels && !InputIsShown())
        m_display->SetLevels(*polled.liveLevels);
}

void dxDeviceCommands::FollowInput(dxLiveInput::Clock::time_point now) {
    DmxLevels levels;
    if (InputIsShown() && m_input.TakeNewFrame(levels))
        m_display->SetLevels(levels);
    Source source = SourceAt(now);
    if (m_shown == source)
        return;
    m_shown = source;
    // A remembered layout brings back the caption it was saved with.
    wxAuiPaneInfo& pane = m_panes->GetPane(m_display);
    wxString caption = CaptionOf(source);
    if (pane.caption != caption) {
        pane.Caption(caption);
        m_panes->Update();
    }
    m_status.ShowInput(m_input.StatusText(now));
}

bool dxDeviceCommands::Source::operator==(const Source& other) const {
    return std::tie(input, controller, universe, state, silent) ==
           std::tie(other.input, other.controller, other.universe, other.state, other.silent);
}

dxDeviceCommands::Source dxDeviceCommands::SourceAt(dxLiveInput::Clock::time_point now) const {
    // Without the input a controller that comes or goes changes nothing here.
    return {m_input.IsOn(), m_input.IsOn() && m_device.IsConnected(),
            m_input.Universe().value_or(0), m_input.State(), m_input.IsSilent(now)};
}

wxString dxDeviceCommands::CaptionOf(const Source& source) const {
    if (!source.input)
        return "Device DMX";
    const wxString dash = wxString::FromUTF8(" \xE2\x80\x94 ");
    wxString universe = wxString::Format("OLA universe %u", source.universe);
    if (source.controller)
        return "Device DMX" + dash + "controller, not " + universe;
    return "Device DMX" + dash + universe;
}

void dxDeviceCommands::RestoreInput() {
    long universe = wxConfigBase::Get()->ReadLong(kInputUniverseKey, kInputOff);
    if (universe >= 0 && universe <= 0xFFFFFFFFL)
        m_input.Listen(static_cast<unsigned>(universe));
}

void dxDeviceCommands::SetInput(std::optional<unsigned> universe) {
    m_input.Listen(universe);
    wxConfigBase::Get()->Write(kInputUniverseKey,
                               universe ? static_cast<long>(*universe) : kInputOff);
    wxConfigBase::Get()->Flush();
}

// Nothing typed switches the input off; the field offers the universe
// listened to.
void dxDeviceCommands::ChooseInput() {
    wxString current = m_input.IsOn() ? wxString::Format("%u", *m_input.Universe()) : wxString();
    wxTextEntryDialog dialog(m_display->GetParent(),
                             "Universe to take DMX from (0 to 4294967295), or nothing for off:",
                             "Input from OLA", current);
    if (dialog.ShowModal() != wxID_OK)
        return;
    wxString text = dialog.GetValue().Trim().Trim(false);
    if (text.empty()) {
        SetInput(std::nullopt);
        return;
    }
    unsigned long universe = 0;
    if (!text.IsNumber() || !text.ToULong(&universe) || universe > 0xFFFFFFFFul) {
        m_prompter.Tell("The universe is a number from 0 to 4294967295, or nothing for off.",
                        "Input from OLA");
        return;
    }
    SetInput(static_cast<unsigned>(universe));
}

void dxDeviceCommands::ViewDmx() {
    m_panes->GetPane(m_display).Show();
    m_panes->Update();
}

// Grab takes what the pane shows: the input's newest frame while it is the
// source, the controller's last levels otherwise.
void dxDeviceCommands::GrabDmx() {
    DmxLevels live;
    if (InputIsShown() ? m_input.NewestLevels(live) : m_device.LiveLevels(live))
        m_editor.TakeLevels(live);
}

// The show is replaced only once every block has arrived, so a failed or
// canceled transfer leaves the editor's show as it was.
void dxDeviceCommands::Import() {
    if (!m_device.IsConnected()) {
        m_prompter.Tell(_("Device not Connected"), _("Import Error"));
        return;
    }
    if (!m_show.MayReplaceShow())
        return;
    m_device.ShowStatus(DeviceStatus::kImport);
    SessionEvent end = m_device.RunTransfer(_("Import"), m_device.Session().StartReadShow());
    if (m_wait.IsClosing())
        return;
    if (end == SessionEvent::TransferCanceled) {
        m_device.ShowStatus(DeviceStatus::kConnected);
        return;
    }
    std::unique_ptr<ShowImage> image = m_device.Session().TakeShow();
    if (end != SessionEvent::TransferDone || !image) {
        m_prompter.Tell(_("Failed"), _("Import Error"));
        m_device.ShowStatus(DeviceStatus::kFailed);
        return;
    }
    m_show.ReplaceShowWith(_("Import"), *image);
    m_device.ShowStatus(DeviceStatus::kConnected);
    m_prompter.Tell(_("Import Done"), _("Import OK"));
    m_show.StartOnImportedShow();
}

// A show over the step limit has been reported while its image was built;
// the controller then gets nothing at all. A canceled export stopped
// between two blocks, so the controller's memory is partly written, as
// after a failure.
void dxDeviceCommands::Export() {
    if (!m_device.IsConnected()) {
        m_prompter.Tell(_("Device not Connected"), _("Export Error"));
        return;
    }
    auto image = std::make_unique<ShowImage>();
    if (!m_show.BuildImageToExport(*image) || !BackUpControllerShow())
        return;
    m_device.ShowStatus(DeviceStatus::kExport);
    SessionEvent end =
        m_device.RunTransfer(_("Export"), m_device.Session().StartWriteShow(std::move(image)));
    if (m_wait.IsClosing())
        return;
    if (end == SessionEvent::TransferCanceled) {
        m_prompter.Tell(_("Canceled: the controller's memory is partly written."),
                        _("Export Error"));
        m_device.ShowStatus(DeviceStatus::kFailed);
        return;
    }
    if (end != SessionEvent::TransferDone) {
        m_prompter.Tell(_("Failed"), _("Export Error"));
        m_device.ShowStatus(DeviceStatus::kFailed);
        return;
    }
    m_device.ShowStatus(DeviceStatus::kConnected);
    m_prompter.Tell(_("Export Done"), _("Export OK"));
}

// The controller is never the only copy of its show: it is read as Import
// reads it, under the same progress dialog, and kept in the editor's data
// folder. The export does not start without its backup, nor when the user
// cancels the reading.
bool dxDeviceCommands::BackUpControllerShow() {
    m_device.ShowStatus(DeviceStatus::kBackup);
    SessionEvent end = m_device.RunTransfer(_("Backup"), m_device.Session().StartReadShow());
    if (m_wait.IsClosing() || end == SessionEvent::TransferCanceled) {
        m_device.ShowStatus(DeviceStatus::kConnected);
        return false;
    }
    std::unique_ptr<ShowImage> image = m_device.Session().TakeShow();
    if (end != SessionEvent::TransferDone || !image) {
        m_prompter.Tell(_("The controller's show could not be read for its backup,\n"
                          "so the export did not start."),
                        _("Export Error"));
        m_device.ShowStatus(DeviceStatus::kFailed);
        return false;
    }
    std::string path, error;
    if (!WriteBackup(BackupFolder(), *image, std::time(nullptr), kBackupsKept, path, error)) {
        m_prompter.Tell(wxString::Format(_("The controller's show could not be kept as a backup,\n"
                                           "so the export did not start.\n%s"),
                                         FromNative(error)),
                        _("Export Error"));
        m_device.ShowStatus(DeviceStatus::kConnected);
        return false;
    }
    return true;
}

// Like Import, the backup replaces the show as one undoable change and
// leaves the current file as it is.
void dxDeviceCommands::RestoreBackup() {
    std::vector<std::string> backups = ListBackups(BackupFolder());
    if (backups.empty()) {
        m_prompter.Tell(_("There is no backup of a controller's show yet."), _("Restore"));
        return;
    }
    if (!m_show.MayReplaceShow())
        return;
    dxFileRequest request{_("Restore Previous Controller Show"), FromNative(backups.back()),
                          SettingsFileWildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST};
    wxString path;
    if (!m_prompter.AskPath(request, path))
        return;
    auto image = std::make_unique<ShowImage>();
    std::string error;
    if (!ReadSettingsFile(ToNativePath(path), *image, error)) {
        m_prompter.Tell(wxString::Format(_("The backup was not loaded.\n%s"), FromNative(error)),
                        _("File Error"));
        return;
    }
    m_show.ReplaceShowWith(_("Restore Controller Show"), *image);
}
