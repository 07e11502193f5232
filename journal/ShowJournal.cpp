#include "ShowJournal.h"

#include "AtomicFile.h"
#include "JournalFolder.h"
#include "JournalFrames.h"

#include <filesystem>
#include <system_error>

ShowJournal::ShowJournal(const std::string& folder, Reporter report)
    : m_folder(folder), m_path(NewJournalPath(folder)), m_report(std::move(report)),
      m_writer([this] { Run(); }) {}

ShowJournal::~ShowJournal() {
    Stop();
}

void ShowJournal::Begin(const Show& show, const std::string& fileName, int unsavedEdits,
                        JournalTime lastUnsavedEdit) {
    Queue({std::make_unique<Show>(show), fileName, unsavedEdits, lastUnsavedEdit, {}, {}});
}

void ShowJournal::RecordEdit(const std::string& name, const ShowEdit& edit) {
    Queue({nullptr, {}, 0, {}, EditBody(JournalClock::now(), name, edit), {}});
}

void ShowJournal::RecordUndo(const ShowEdit& undone) {
    JournalTime now = JournalClock::now();
    Queue({nullptr, {}, 0, {}, UndoBody(now), RevertBody(now, undone)});
}

void ShowJournal::RecordRedo(const ShowEdit& redone) {
    JournalTime now = JournalClock::now();
    Queue({nullptr, {}, 0, {}, RedoBody(now), ReapplyBody(now, redone)});
}

void ShowJournal::Queue(Pending pending) {
    if (m_ended)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.push_back(std::move(pending));
        ++m_queuedCount;
    }
    m_wake.notify_one();
}

void ShowJournal::Flush() {
    std::unique_lock<std::mutex> lock(m_mutex);
    std::uint64_t target = m_queuedCount;
    m_written.wait(lock, [this, target] { return m_writtenCount >= target || m_stop; });
}

// The journal goes before its lock, so that no lister takes it for an orphan
// in between.
void ShowJournal::End() {
    if (m_ended)
        return;
    m_ended = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.clear();
    }
    Stop();
    m_file.Close();
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
    m_lock.RemoveAndRelease();
}

void ShowJournal::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_writer.joinable())
        m_writer.join();
}

void ShowJournal::Run() {
    for (;;) {
        std::vector<Pending> batch;
        std::uint64_t taken;
        bool stop;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return !m_pending.empty() || m_stop; });
            batch.swap(m_pending);
            taken = m_queuedCount;
            stop = m_stop;
        }
        WriteBatch(batch);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_writtenCount = taken;
        }
        m_written.notify_all();
        if (stop)
            return;
    }
}

// Records queued before a Begin belong to the journal it replaces: the show
// just saved holds them, so they are dropped unwritten.
void ShowJournal::WriteBatch(std::vector<Pending>& batch) {
    std::vector<std::uint8_t> frames;
    for (Pending& pending : batch) {
        if (pending.start) {
            frames.clear();
            StartAfresh(pending);
            continue;
        }
        const std::vector<std::uint8_t>& body = RecordToWrite(pending);
        JournalRecord record;
        if (!m_live || !ReadRecordBody(body.data(), body.size(), record))
            continue;
        AppendFrame(frames, body);
        m_state.Apply(std::move(record));
    }
    if (!m_live || frames.empty())
        return;
    std::string error;
    if (!m_file.Append(frames.data(), frames.size(), error) || !m_file.Sync(error))
        return Fail(error);
    m_bytes += frames.size();
    if (DueForCompaction())
        Compact();
}

// An undo or a redo whose entry the journal's history holds needs no delta:
// the record alone takes the history's next step.
const std::vector<std::uint8_t>& ShowJournal::RecordToWrite(const Pending& pending) const {
    if (pending.withDelta.empty())
        return pending.body;
    bool undo = pending.body[0] == static_cast<std::uint8_t>(RecordType::Undo);
    bool held = undo ? m_state.HoldsUndo() : m_state.HoldsRedo();
    return held ? pending.body : pending.withDelta;
}

void ShowJournal::StartAfresh(Pending& begin) {
    std::string error;
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    if (!m_lock.Held() && !m_lock.Acquire(JournalLockPath(m_path), error))
        return Fail(error);
    StartPoint start = MakeStartPoint(*begin.start, begin.fileName, JournalClock::now());
    start.compactedEdits = begin.unsavedEdits;
    start.lastCompactedEdit = begin.lastUnsavedEdit;
    m_state = JournalState::At(start, std::move(begin.start));
    WriteStart(start);
    if (m_live)
        Report(JournalEvent::Started);
}

// The new file replaces the old one whole, so a crash in between leaves one
// or the other, never neither.
void ShowJournal::WriteStart(const StartPoint& start) {
    m_file.Close();
    m_live = false;
    std::vector<std::uint8_t> bytes;
    AppendJournalMark(bytes);
    AppendFrame(bytes, StartBody(start));
    std::string error;
    if (!WriteFileAtomically(m_path, bytes.data(), bytes.size(), error) ||
        !m_file.Open(m_path, error))
        return Fail(error);
    m_live = true;
    m_bytes = bytes.size();
    m_startBytes = bytes.size();
}

// The undo history in the journal goes; the editor's own stays, so an undo
// or a redo of an entry from before is written with its delta.
void ShowJournal::Compact() {
    StartPoint start = MakeStartPoint(*m_state.show, m_state.fileName, JournalClock::now());
    start.compactedEdits = m_state.edits;
    start.lastCompactedEdit = m_state.lastEdit;
    m_state = JournalState::At(start, std::move(m_state.show));
    WriteStart(start);
    if (m_live)
        Report(JournalEvent::Compacted);
}

// A start point in the JSON form can be larger than the limit by itself: the
// records must outweigh it too, or every record would compact again.
bool ShowJournal::DueForCompaction() const {
    return m_bytes > kCompactBytes && m_bytes - m_startBytes > m_startBytes;
}

void ShowJournal::Fail(const std::string& error) {
    m_live = false;
    m_file.Close();
    Report(JournalEvent::Failed, error);
}

void ShowJournal::Report(JournalEvent event, const std::string& error) {
    if (m_report)
        m_report({event, error});
}
