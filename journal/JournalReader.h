// Rebuilding the show and its undo history from a journal: the start point,
// then every whole record after it. A torn or garbled tail is cut at the
// last whole record (JournalState::cutBytes says how much was left out); a
// journal without a whole start point cannot be read at all.
#pragma once

#include "JournalState.h"

#include <cstddef>
#include <cstdint>
#include <string>

// False with the reason when there is no journal to rebuild; state is then
// unusable.
bool ReadJournal(const std::uint8_t* data, std::size_t size, JournalState& state,
                 std::string& error);
bool ReadJournalFile(const std::string& path, JournalState& state, std::string& error);

// What the orphan listing shows of a journal, read without building the
// show: its start point's file name, and the edits made since it was opened
// or saved.
struct JournalSummary {
    std::string fileName;
    int edits = 0;
    JournalTime lastEdit{};
};
bool SummariseJournalFile(const std::string& path, JournalSummary& summary, std::string& error);
