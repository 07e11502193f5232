// The controller is never the only copy of its show: before Export replaces
// it, the show it holds is read and kept in the editor's data folder, and
// Device > "Restore Previous Controller Show…" brings one back.

#include "CommandIds.h"
#include "EditorFrame.h"
#include "FileTypes.h"
#include "NativePath.h"
#include "SettingsFile.h"
#include "ShowBackups.h"
#include "UserFolders.h"

#include <ctime>
#include <memory>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace {
constexpr int kBackupsKept = 20;
} // namespace

// Reads the controller's show as Import does, under the same progress
// dialog; the export does not start without its backup, nor when the user
// cancels the reading.
bool dxEditorFrame::BackUpControllerShow() {
    m_device.ShowStatus(DeviceStatus::kBackup);
    SessionEvent end = m_device.RunTransfer("Backup", m_device.Session().StartReadShow());
    if (m_closeAfterWait || end == SessionEvent::TransferCanceled) {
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
void dxEditorFrame::OnRestoreBackup(wxCommandEvent&) {
    std::vector<std::string> backups = ListBackups(BackupFolder());
    if (backups.empty()) {
        m_prompter.Tell("There is no backup of a controller's show yet.", "Restore");
        return;
    }
    if (!m_files.ConfirmDiscard())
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
    m_files.ReplaceShowFromImage("Restore Controller Show", image->data());
}
