#include "UserFolders.h"

#include "ShowBackups.h"

#include <filesystem>
#include <system_error>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

namespace {
constexpr char kFolderName[] = "rv860ze-editor";

std::string Native(const wxString& path) {
    return std::string(path.fn_str());
}

// The toolkit's user data folder is ~/.rv860ze-editor on Unix even with the
// XDG layout chosen, which the configuration file follows.
std::string XdgDataHome() {
    wxString home;
    if (!wxGetEnv("XDG_DATA_HOME", &home) || !wxIsAbsolutePath(home))
        home = wxFileName::GetHomeDir() + "/.local/share";
    return Native(home);
}
} // namespace

std::string EditorDataFolder() {
#if defined(__UNIX__) && !defined(__APPLE__)
    return XdgDataHome() + "/" + kFolderName;
#else
    return Native(wxStandardPaths::Get().GetUserDataDir());
#endif
}

std::string BackupFolder() {
    std::string folder = EditorDataFolder() + "/backups";
#if defined(__UNIX__) && !defined(__APPLE__)
    static bool moved = false;
    if (!moved) {
        moved = true;
        std::string earlier = Native(wxFileName::GetHomeDir()) + "/." + kFolderName;
        std::string error;
        std::error_code ec;
        if (MoveBackups(earlier + "/backups", folder, error))
            std::filesystem::remove(earlier, ec); // only when nothing else is left in it
    }
#endif
    return folder;
}

std::string RecoveryFolder() {
    return EditorDataFolder() + "/recovery";
}
