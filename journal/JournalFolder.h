// The recovery folder: one journal per open show, each beside its lock file,
// and the journals that editors which no longer run left behind.
#pragma once

#include "JournalReader.h"

#include <string>
#include <vector>

// A name no other journal in folder has, now or from an earlier run.
std::string NewJournalPath(const std::string& folder);
std::string JournalLockPath(const std::string& journalPath);

struct OrphanJournal {
    std::string path;
    JournalSummary summary;
    std::string error; // why it cannot be read; empty when it can
};

// The journals in folder whose lock no live process holds, oldest first;
// also those that cannot be read, with the reason. A journal with no edits
// holds nothing to recover.
std::vector<OrphanJournal> ListOrphanJournals(const std::string& folder);

// A journal and its lock file, once recovered or discarded.
void RemoveJournal(const std::string& journalPath);
