// The journal of one open show: every entry that goes into its undo history,
// every undo and every redo, on the disk within half a second, so that the
// work since the show was opened or saved outlives the editor. The file
// begins with the show as it was opened or last saved (see JournalRecords.h
// for the records, JournalFrames.h for how they are framed); reading it back
// is JournalReader's.
//
// Threads: every call comes from the owner's thread (the window's). Begin,
// RecordEdit, RecordUndo and RecordRedo only encode the record and queue it,
// a few microseconds each; they never wait for the disk. One writer thread
// that the journal owns takes what is queued, appends it, and syncs it to
// the disk before it takes more, so a record is durable as soon as the disk
// allows. It also creates the file, takes the lock, and compacts the journal
// once it passes kCompactBytes. Flush and End wait for it. Reports arrive on
// the writer thread and must be passed on to the window's own thread by the
// receiver.
#pragma once

#include "AppendOnlyFile.h"
#include "JournalLock.h"
#include "JournalState.h"
#include "ShowEdit.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum class JournalEvent {
    Started,   // a new journal is on the disk: the show as opened or saved
    Compacted, // rewritten as the current show with no records
    Failed,    // the journal cannot be written; records are dropped until the next Begin
};

struct JournalReport {
    JournalEvent event;
    std::string error; // with Failed: what failed, naming the file
};

class ShowJournal {
public:
    using Reporter = std::function<void(const JournalReport& report)>;

    static constexpr std::size_t kCompactBytes = 1 << 20;

    // A journal in folder (made when missing) under a name of its own. The
    // writer starts now; nothing is written before Begin.
    explicit ShowJournal(const std::string& folder, Reporter report = {});
    // Writes what is queued and stops. Without End the file stays, as it
    // would after a crash, and is an orphan once the lock is gone.
    ~ShowJournal();
    ShowJournal(const ShowJournal&) = delete;
    ShowJournal& operator=(const ShowJournal&) = delete;

    // A new journal for a show just opened, saved or made new, in place of
    // the one before, whose records that show holds now. fileName is the
    // show's file, empty for a show never saved. A show recovered from a
    // journal whose start point held unsaved edits already passes them on
    // (their count and when the last was made), so that the new journal
    // still counts as unsaved work.
    void Begin(const Show& show, const std::string& fileName, int unsavedEdits = 0,
               JournalTime lastUnsavedEdit = {});
    // The entry just submitted to the undo history, under its Undo name.
    void RecordEdit(const std::string& name, const ShowEdit& edit);
    // The entry just undone or redone. Its delta is written only when a
    // compaction took the entry out of the journal's own history.
    void RecordUndo(const ShowEdit& undone);
    void RecordRedo(const ShowEdit& redone);

    // Waits until everything queued so far is on the disk.
    void Flush();
    // The show is closed cleanly: writes nothing more and removes the
    // journal and its lock. Later calls are ignored.
    void End();

    const std::string& Path() const { return m_path; }

private:
    struct Pending {
        std::unique_ptr<Show> start; // set for a Begin
        std::string fileName;
        int unsavedEdits = 0;
        JournalTime lastUnsavedEdit{};
        std::vector<std::uint8_t> body; // a record otherwise
        // For an undo or a redo: the record that carries the delta.
        std::vector<std::uint8_t> withDelta;
    };

    void Queue(Pending pending);
    void Stop();

    // The writer thread's.
    void Run();
    void WriteBatch(std::vector<Pending>& batch);
    const std::vector<std::uint8_t>& RecordToWrite(const Pending& pending) const;
    void StartAfresh(Pending& begin);
    void WriteStart(const StartPoint& start);
    void Compact();
    bool DueForCompaction() const;
    void Fail(const std::string& error);
    void Report(JournalEvent event, const std::string& error = {});

    const std::string m_folder;
    const std::string m_path;
    const Reporter m_report;

    // Shared with the writer, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake;    // something queued, or stop
    std::condition_variable m_written; // m_writtenCount moved on
    std::vector<Pending> m_pending;
    std::uint64_t m_queuedCount = 0;
    std::uint64_t m_writtenCount = 0;
    bool m_stop = false;

    // The owner's thread.
    bool m_ended = false;

    // The writer thread's while it runs.
    JournalLock m_lock;
    AppendOnlyFile m_file;
    JournalState m_state; // where the records written lead: what a compaction writes
    bool m_live = false;  // a start point is on the disk and records may follow
    std::size_t m_bytes = 0;
    std::size_t m_startBytes = 0;

    std::thread m_writer; // last: starts once everything above is made
};
