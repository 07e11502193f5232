/*
 * Names journals, lists the ones left behind and deletes them. The listing goes through the
 * folder, passes over a journal whose lock file is held, and has the reader summarise the rest.
 * Listing and removal both get the lock's name from JournalLockPath, so the two agree on which
 * lock belongs to which journal.
 */
#include "JournalFolder.h"

#include "JournalLock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char kJournalExtension[] = ".journal";

} // namespace

// The time keeps apart runs whose process numbers repeat (after a restart);
// the process number and a count keep apart journals made at the same time.
std::string NewJournalPath(const std::string& folder) {
    static std::atomic<int> made{0};
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    std::string name = "show-" + std::to_string(now) + "-" + std::to_string(getpid()) + "-" +
                       std::to_string(++made) + kJournalExtension;
    return (fs::path(folder) / name).string();
}

std::string JournalLockPath(const std::string& journalPath) {
    return journalPath + ".lock";
}

std::vector<OrphanJournal> ListOrphanJournals(const std::string& folder) {
    std::vector<OrphanJournal> orphans;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const fs::path& path = entry.path();
        // A lock file ends in ".journal.lock", so its extension is ".lock" and it drops out here.
        if (path.extension() != kJournalExtension || !entry.is_regular_file(ec))
            continue;
        if (JournalLock::HeldElsewhere(JournalLockPath(path.string())))
            continue;
        OrphanJournal orphan;
        orphan.path = path.string();
        // The result is not tested: a journal that fails stays listed with its error, and its
        // unset lastEdit sorts as the clock's epoch.
        SummariseJournalFile(orphan.path, orphan.summary, orphan.error);
        orphans.push_back(std::move(orphan));
    }
    std::sort(orphans.begin(), orphans.end(), [](const OrphanJournal& a, const OrphanJournal& b) {
        return a.summary.lastEdit < b.summary.lastEdit;
    });
    return orphans;
}

void RemoveJournal(const std::string& journalPath) {
    std::error_code ec;
    // With the journal gone first, an interruption here leaves only a lock file, which the listing
    // passes over.
    fs::remove(journalPath, ec);
    fs::remove(JournalLockPath(journalPath), ec);
}
