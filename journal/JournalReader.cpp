/*
 * Reads a journal's bytes, splits them into frames and turns the frames into either a full
 * JournalState or a short summary. Both ways go through ReadStart for the first frame and
 * ForEachRecord for the others, so they stop at the same record. ReadJournal applies each record
 * to the state in file order, while SummariseJournalFile only counts, without building the show.
 */
#include "JournalReader.h"

#include "JournalFrames.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "Cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::uint8_t block[1 << 16];
    std::size_t got;
    // fread gives 0 both at the end of the file and on an error, so ferror has to tell them apart
    // afterwards.
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.insert(bytes.end(), block, block + got);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        error = "Cannot read '" + path + "'";
    return !failed;
}

// The start point, or the reason there is none.
bool ReadStart(const FrameScan& scan, StartPoint& start, std::string& error) {
    if (!scan.marked) {
        error = "not a journal";
        return false;
    }
    if (scan.frames.empty() || !ReadStartBody(scan.frames[0].body, scan.frames[0].size, start)) {
        error = "the journal's start point is missing or damaged";
        return false;
    }
    return true;
}

// Where the frame's header starts: a body at offset 29 belongs to a frame that begins at 21.
std::size_t FrameOffset(const std::uint8_t* data, const JournalFrame& frame) {
    return static_cast<std::size_t>(frame.body - data) - kFrameHeaderSize;
}

// Calls use(record) for each record after the start point up to the first
// that does not read; returns where the records that read end.
template <typename Use>
std::size_t ForEachRecord(const std::uint8_t* data, const FrameScan& scan, Use use) {
    for (std::size_t i = 1; i < scan.frames.size(); ++i) {
        JournalRecord record;
        // The checksum can be right and the body still not read. The walk ends there, since later
        // records build on the ones before them, and the offset returned leaves this whole frame
        // out.
        if (!ReadRecordBody(scan.frames[i].body, scan.frames[i].size, record))
            return FrameOffset(data, scan.frames[i]);
        use(std::move(record));
    }
    return scan.wholeBytes;
}

} // namespace

bool ReadJournal(const std::uint8_t* data, std::size_t size, JournalState& state,
                 std::string& error) {
    FrameScan scan = ScanFrames(data, size);
    StartPoint start;
    if (!ReadStart(scan, start, error))
        return false;
    auto show = std::make_unique<Show>();
    if (!ReadStartShow(start, *show, error))
        return false;
    // Nothing touches state before this point, so a bad start point leaves it as it was.
    state = JournalState::At(start, std::move(show));
    std::size_t whole = ForEachRecord(
        data, scan, [&state](JournalRecord record) { state.Apply(std::move(record)); });
    // With 100 bytes and the last readable record ending at 90, cutBytes is 10.
    state.cutBytes = size - whole;
    return true;
}

bool ReadJournalFile(const std::string& path, JournalState& state, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    if (!ReadJournal(bytes.data(), bytes.size(), state, error)) {
        // ReadJournal's reasons do not name the file, while those of ReadWholeFile already do.
        error = "'" + path + "': " + error;
        return false;
    }
    return true;
}

bool SummariseJournalFile(const std::string& path, JournalSummary& summary, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    FrameScan scan = ScanFrames(bytes.data(), bytes.size());
    StartPoint start;
    if (!ReadStart(scan, start, error)) {
        error = "'" + path + "': " + error;
        return false;
    }
    summary.fileName = start.fileName;
    // The count goes on from the edits already folded into the start point, and lastEdit keeps
    // that point's time when no counted record follows.
    summary.edits = start.compactedEdits;
    summary.lastEdit = start.lastCompactedEdit;
    // An undo or a redo past the start point changes the show as an edit does.
    ForEachRecord(bytes.data(), scan, [&summary](JournalRecord record) {
        if (record.type != RecordType::Edit && record.type != RecordType::Revert &&
            record.type != RecordType::Reapply)
            return;
        ++summary.edits;
        summary.lastEdit = record.time;
    });
    return true;
}
