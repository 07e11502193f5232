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
#include <wx/aui/aui.h>
#include <wx/filedlg.h>

namespace {
constexpr int kBackupsKept = 20;
const wxSize kPaneSize(300, 200);
const wxSize kPaneMinSize(150, 150);
} // namespace

void dxDeviceCommands::CreatePane(wxWindow& parent, wxAuiManager& panes) {
    m_panes = &panes;
    m_display = new dxChannelDisplay(&parent, kIdDeviceDisplay, wxDefaultPosition, kPaneSize);
    panes.AddPane(m_display, wxAuiPaneInfo()
                                 .Name("Device DMX")
                                 .Caption("Device DMX")
                                 .Right()
                                 .CaptionVisible(true)
                                 .PinButton(false)
                                 .MinSize(kPaneMinSize)
                                 .CloseButton(true));
}

void dxDeviceCommands::BindCommands(wxEvtHandler& frame) {
    frame.Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { m_device.Poll(); }, kIdPollTimer);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ViewDmx(); }, kIdViewDmx);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ToggleMerge(); }, kIdMergeDmx);
    frame.Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(m_device.IsMerging()); },
        kIdMergeDmx);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { GrabDmx(); }, kIdGrabDmx);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { m_window.RunCommandThatWaits([this] { Import(); }); },
        kIdImport);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { m_window.RunCommandThatWaits([this] { Export(); }); },
        kIdExport);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { RestoreBackup(); }, kIdRestoreBackup);
}

void dxDeviceCommands::ShowDeviceLevels(const DmxLevels& levels) {
    m_display->SetLevels(levels);
}

void dxDeviceCommands::ViewDmx() {
    m_panes->GetPane(m_display).Show();
    m_panes->Update();
}

void dxDeviceCommands::GrabDmx() {
    DmxLevels live;
    if (m_device.LiveLevels(live))
        m_window.LoadGrabbedLevels(live);
}

// The show is replaced only once every block has arrived, so a failed or
// canceled transfer leaves the editor's show as it was.
void dxDeviceCommands::Import() {
    if (!m_device.IsConnected()) {
        m_prompter.Tell("Device not Connected", "Import Error");
        return;
    }
    if (!m_window.MayReplaceShow())
        return;
    m_device.ShowStatus(DeviceStatus::kImport);
    SessionEvent end = m_device.RunTransfer("Import", m_device.Session().StartReadShow());
    if (m_window.IsClosing())
        return;
    if (end == SessionEvent::TransferCanceled) {
        m_device.ShowStatus(DeviceStatus::kConnected);
        return;
    }
    std::unique_ptr<ShowImage> image = m_device.Session().TakeShow();
    if (end != SessionEvent::TransferDone || !image) {
        m_prompter.Tell("Failed", "Import Error");
        m_device.ShowStatus(DeviceStatus::kFailed);
        return;
    }
    m_window.ReplaceShowWith("Import", *image);
    m_device.ShowStatus(DeviceStatus::kConnected);
    m_prompter.Tell("Import Done", "Import OK");
    m_window.StartOnImportedShow();
}

// A show over the step limit has been reported while its image was built;
// the controller then gets nothing at all. A canceled export stopped
// between two blocks, so the controller's memory is partly written, as
// after a failure.
void dxDeviceCommands::Export() {
    if (!m_device.IsConnected()) {
        m_prompter.Tell("Device not Connected", "Export Error");
        return;
    }
    auto image = std::make_unique<ShowImage>();
    if (!m_window.BuildImageToExport(*image) || !BackUpControllerShow())
        return;
    m_device.ShowStatus(DeviceStatus::kExport);
    SessionEvent end =
        m_device.RunTransfer("Export", m_device.Session().StartWriteShow(std::move(image)));
    if (m_window.IsClosing())
        return;
    if (end == SessionEvent::TransferCanceled) {
        m_prompter.Tell("Canceled: the controller's memory is partly written.", "Export Error");
        m_device.ShowStatus(DeviceStatus::kFailed);
        return;
    }
    if (end != SessionEvent::TransferDone) {
        m_prompter.Tell("Failed", "Export Error");
        m_device.ShowStatus(DeviceStatus::kFailed);
        return;
    }
    m_device.ShowStatus(DeviceStatus::kConnected);
    m_prompter.Tell("Export Done", "Export OK");
}

// The controller is never the only copy of its show: it is read as Import
// reads it, under the same progress dialog, and kept in the editor's data
// folder. The export does not start without its backup, nor when the user
// cancels the reading.
bool dxDeviceCommands::BackUpControllerShow() {
    m_device.ShowStatus(DeviceStatus::kBackup);
    SessionEvent end = m_device.RunTransfer("Backup", m_device.Session().StartReadShow());
    if (m_window.IsClosing() || end == SessionEvent::TransferCanceled) {
        m_device.ShowStatus(DeviceStatus::kConnected);
        return false;
    }
    std::unique_ptr<ShowImage> image = m_device.Session().TakeShow();
    if (end != SessionEvent::TransferDone || !image) {
        m_prompter.Tell("The controller's show could not be read for its backup,\n"
                        "so the export did not start.",
                        "Export Error");
        m_device.ShowStatus(DeviceStatus::kFailed);
        return false;
    }
    std::string path, error;
    if (!WriteBackup(BackupFolder(), *image, std::time(nullptr), kBackupsKept, path, error)) {
        m_prompter.Tell("The controller's show could not be kept as a backup,\n"
                        "so the export did not start.\n" +
                            FromNative(error),
                        "Export Error");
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
        m_prompter.Tell("There is no backup of a controller's show yet.", "Restore");
        return;
    }
    if (!m_window.MayReplaceShow())
        return;
    dxFileRequest request{"Restore Previous Controller Show", FromNative(backups.back()),
                          kSettingsFileWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST};
    wxString path;
    if (!m_prompter.AskPath(request, path))
        return;
    auto image = std::make_unique<ShowImage>();
    std::string error;
    if (!ReadSettingsFile(ToNativePath(path), *image, error)) {
        m_prompter.Tell("The backup was not loaded.\n" + FromNative(error), "File Error");
        return;
    }
    m_window.ReplaceShowWith("Restore Controller Show", *image);
}
