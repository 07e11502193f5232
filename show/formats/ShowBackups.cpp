/*
 * Keeps dated copies of a show image in a folder and limits how many stay. The name is the only
 * record of age: the listing sorts by it, and both pruning and moving work from that listing. A
 * new copy is written before old ones are removed, so a failed write costs no earlier backup.
 */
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
    // Something must stand between prefix and extension, so "controller-.rvz", exactly 15
    // characters, is refused. What stands there is not checked: any longer name of this shape
    // counts as a backup and can be pruned.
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
    // A folder that is missing or cannot be opened sets ec, which ends the loop at once and gives
    // an empty list.
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec))
        if (entry->is_regular_file(ec) && IsBackupName(entry->path().filename().string()))
            backups.push_back(entry->path().string());
    std::sort(backups.begin(), backups.end());
    return backups;
}

namespace {

// Two backups within one second get "_2", "_3" … before the extension,
// which sorts after the first (where "-" would sort before ".rvz").
std::string FreePathFor(const std::string& folder, const std::string& name) {
    std::error_code ec;
    // Cuts the extension off by length, so name must end in it, as names from BackupFileName and
    // ListBackups do.
    std::string stem = name.substr(0, name.size() - kExtension.size());
    std::string path = (fs::path(folder) / name).string();
    for (int n = 2; fs::exists(path, ec); ++n)
        path = (fs::path(folder) / (stem + "_" + std::to_string(n) + kExtension)).string();
    return path;
}

bool MakeFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        error = "cannot make the folder '" + folder + "': " + ec.message();
    return !ec;
}

// A rename does not cross file systems; a copy, then the removal, does.
bool MoveFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
    fs::rename(from, to, ec);
    if (!ec)
        return true;
    if (!fs::copy_file(from, to, ec))
        return false;
    return fs::remove(from, ec);
}
} // namespace

bool WriteBackup(const std::string& folder, const ShowImage& image, std::time_t when, int keep,
                 std::string& path, std::string& error) {
    if (!MakeFolder(folder, error))
        return false;
    path = FreePathFor(folder, BackupFileName(when));
    if (!WriteSettingsFile(path, image, error))
        return false;
    std::vector<std::string> backups = ListBackups(folder);
    std::error_code ec;
    // With 5 backups and keep 3, i takes 0 and 1, the two oldest. The new file is in the list too,
    // so keep 0 removes it as well. A failed removal does not fail the backup.
    for (std::size_t i = 0; i + keep < backups.size(); ++i)
        fs::remove(backups[i], ec);
    return true;
}

bool MoveBackups(const std::string& from, const std::string& to, std::string& error) {
    std::vector<std::string> backups = ListBackups(from);
    // An empty list is a success, and the target folder is not made for it. When the folder cannot
    // be made the list is not empty, so the same expression returns false.
    if (backups.empty() || !MakeFolder(to, error))
        return backups.empty();
    for (const std::string& backup : backups) {
        std::error_code ec;
        fs::path target = FreePathFor(to, fs::path(backup).filename().string());
        if (!MoveFile(backup, target, ec) && error.empty())
            error = "cannot move '" + backup + "' to '" + to + "': " + ec.message();
    }
    std::error_code ec;
    fs::remove(from, ec); // only when it is empty
    return error.empty();
}
