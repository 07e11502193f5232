#include "ShowBackups.h"

#include "SettingsFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
const std::string kPrefix = "controller-";
const std::string kExtension = ".rvz";

bool IsBackupName(const std::string& name) {
    return name.size() > kPrefix.size() + kExtension.size() && name.rfind(kPrefix, 0) == 0 &&
           name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
}
} // namespace

std::string BackupFileName(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H%M%S", &local);
    return kPrefix + stamp + kExtension;
}

std::vector<std::string> ListBackups(const std::string& folder) {
    std::vector<std::string> backups;
    std::error_code ec;
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec))
        if (entry->is_regular_file(ec) && IsBackupName(entry->path().filename().string()))
            backups.push_back(entry->path().string());
    std::sort(backups.begin(), backups.end());
    return backups;
}

// Two backups within one second get "_2", "_3" … before the extension,
// which sorts after the first (where "-" would sort before ".rvz").
bool WriteBackup(const std::string& folder, const ShowImage& image, std::time_t when, int keep,
                 std::string& path, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder '" + folder + "': " + ec.message();
        return false;
    }
    std::string name = BackupFileName(when);
    std::string stem = name.substr(0, name.size() - kExtension.size());
    path = (fs::path(folder) / name).string();
    for (int n = 2; fs::exists(path, ec); ++n)
        path = (fs::path(folder) / (stem + "_" + std::to_string(n) + kExtension)).string();
    if (!WriteSettingsFile(path, image, error))
        return false;
    std::vector<std::string> backups = ListBackups(folder);
    for (std::size_t i = 0; i + keep < backups.size(); ++i)
        fs::remove(backups[i], ec);
    return true;
}
