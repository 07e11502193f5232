// The live journal: what reaches the disk and when, the start of a new
// journal, compaction, the end of a clean session, and telling the journals
// of running editors from those left behind.

#include "JournalFolder.h"
#include "JournalReader.h"
#include "JournalTestSupport.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string TestName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// The reports, as the window's thread would get them.
struct Reports {
    std::mutex mutex;
    std::vector<JournalReport> got;

    ShowJournal::Reporter Reporter() {
        return [this](const JournalReport& report) {
            std::lock_guard<std::mutex> lock(mutex);
            got.push_back(report);
        };
    }
    int Count(JournalEvent event) {
        std::lock_guard<std::mutex> lock(mutex);
        int count = 0;
        for (const JournalReport& report : got)
            count += report.event == event;
        return count;
    }
};

JournalState Read(const std::string& path) {
    JournalState state;
    std::string error;
    EXPECT_TRUE(ReadJournalFile(path, state, error)) << error;
    return state;
}

void ExpectLeadsTo(const std::string& path, EditorSession& session) {
    JournalState state = Read(path);
    ASSERT_TRUE(state.show);
    EXPECT_TRUE(SameShow(*state.show, session.CurrentShow()));
}

class ShowJournalTest : public ::testing::Test {
protected:
    fs::path folder = FreshFolder(TestName());
    Reports reports;
    std::unique_ptr<ShowJournal> journal =
        std::make_unique<ShowJournal>(folder.string(), reports.Reporter());
    std::unique_ptr<EditorSession> session = std::make_unique<EditorSession>(journal.get());
};

TEST_F(ShowJournalTest, NothingIsWrittenBeforeBegin) {
    session->RecordStep(0, 0, 1);
    journal->Flush();
    EXPECT_FALSE(fs::exists(journal->Path()));
    EXPECT_EQ(journal->Path().find(folder.string()), 0u);
}

// The writer needs no Flush: what is queued reaches the file by itself.
TEST_F(ShowJournalTest, RecordsReachTheFileWithoutAFlush) {
    session->Begin("");
    session->RecordStep(0, 0, 1);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    JournalSummary summary;
    std::string error;
    while (std::chrono::steady_clock::now() < until &&
           !(SummariseJournalFile(journal->Path(), summary, error) && summary.edits == 1))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(summary.edits, 1);
    EXPECT_EQ(reports.Count(JournalEvent::Started), 1);
}

TEST_F(ShowJournalTest, AnEditAfterUndoDropsWhatCouldBeRedone) {
    JournalTime before = JournalClock::now();
    session->Begin("/shows/Club.rvz");
    session->RecordStep(1, 0, 1);
    session->RecordStep(1, 1, 2);
    session->RecordStep(1, 2, 3);
    session->Undo();
    session->Undo();
    session->DeleteStep(1, 0);
    session->Undo();
    journal->Flush();
    JournalState state = Read(journal->Path());
    EXPECT_TRUE(SameShow(*state.show, session->CurrentShow()));
    EXPECT_EQ(state.fileName, "/shows/Club.rvz");
    ASSERT_EQ(state.history.size(), 2u);
    EXPECT_EQ(state.history[0].name, "Record step 1");
    EXPECT_EQ(state.history[1].name, "Delete step");
    EXPECT_EQ(state.done, 1u);
    EXPECT_EQ(state.edits, 4);
    EXPECT_GE(state.lastEdit, before - std::chrono::milliseconds(1)); // kept to the millisecond
    EXPECT_LE(state.lastEdit, JournalClock::now());
    // The rebuilt history undoes and redoes as the session's did.
    state.history[0].edit.Revert(*state.show);
    EXPECT_TRUE(SameShow(*state.show, session->ShowAfter(0)));
}

// A save starts over: the records before it are in the saved show.
TEST_F(ShowJournalTest, BeginStartsANewJournalFromTheShowSaved) {
    session->Begin("a.json");
    session->RecordStep(0, 0, 1);
    session->RecordStep(0, 1, 2);
    session->Begin("b.rvz");
    session->RecordStep(0, 2, 3);
    journal->Flush();
    JournalState state = Read(journal->Path());
    EXPECT_EQ(state.fileName, "b.rvz");
    EXPECT_EQ(state.edits, 1);
    EXPECT_EQ(state.history.size(), 1u);
    EXPECT_TRUE(SameShow(*state.show, session->CurrentShow()));
    session->Undo();
    journal->Flush();
    JournalState undone = Read(journal->Path());
    EXPECT_FALSE(undone.Unsaved());
    EXPECT_TRUE(SameShow(*undone.show, session->ShowAfter(0)));
}

TEST_F(ShowJournalTest, EndRemovesTheJournalAndDroppingItKeepsIt) {
    session->Begin("");
    session->RecordStep(0, 0, 1);
    journal->Flush();
    std::string path = journal->Path();
    ASSERT_TRUE(fs::exists(path));
    ASSERT_TRUE(fs::exists(JournalLockPath(path)));
    journal->End();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(JournalLockPath(path)));
    session->RecordStep(0, 1, 2); // after End: ignored
    journal->Flush();
    EXPECT_FALSE(fs::exists(path));

    auto dropped = std::make_unique<ShowJournal>(folder.string());
    EditorSession other(dropped.get());
    other.Begin("");
    other.RecordStep(0, 0, 1);
    std::string droppedPath = dropped->Path();
    dropped.reset();
    EXPECT_EQ(Read(droppedPath).edits, 1);
}

// Past 1 MB the journal is the current show again; the edits it held are
// still counted, and undoing and redoing past that point stays exact.
TEST_F(ShowJournalTest, CompactionPast1MBKeepsTheShowAndUndoStaysExact) {
    session->Begin("big.rvz");
    std::uint32_t seed = 0;
    // Steps rewritten over and over, so that the show stays small.
    while (reports.Count(JournalEvent::Compacted) == 0 && seed < 20000) {
        session->RecordStep(static_cast<int>(seed % 5), static_cast<int>(seed / 5 % 10), seed);
        ++seed;
        if (seed % 100 == 0)
            journal->Flush();
    }
    journal->Flush();
    ASSERT_EQ(reports.Count(JournalEvent::Compacted), 1);
    EXPECT_LT(fs::file_size(journal->Path()), ShowJournal::kCompactBytes / 2);
    JournalState state = Read(journal->Path());
    EXPECT_TRUE(state.compacted);
    EXPECT_EQ(state.edits, static_cast<int>(seed));
    ExpectLeadsTo(journal->Path(), *session);

    // The journal's history holds the edits since the compaction; undoing
    // past them, redoing back over that point, then editing from it.
    for (std::uint32_t i = 0; i < 3; ++i)
        session->RecordStep(9, static_cast<int>(i), 90000 + i);
    journal->Flush();
    std::size_t held = Read(journal->Path()).history.size();
    ASSERT_GE(held, 3u);
    for (std::size_t i = 0; i < held + 2; ++i)
        session->Undo();
    journal->Flush();
    ExpectLeadsTo(journal->Path(), *session);
    for (int i = 0; i < 3; ++i)
        session->Redo();
    journal->Flush();
    ExpectLeadsTo(journal->Path(), *session);
    session->Undo();
    session->Undo();
    session->RecordStep(3, 3, 99999);
    session->Undo();
    session->Undo();
    session->Redo();
    session->Redo();
    journal->Flush();
    ExpectLeadsTo(journal->Path(), *session);
    EXPECT_EQ(reports.Count(JournalEvent::Failed), 0);
}

TEST_F(ShowJournalTest, AFolderThatCannotBeMadeIsReported) {
    std::string file = (folder / "file").string();
    std::ofstream(file) << "x";
    ShowJournal blocked(file + "/recovery", reports.Reporter());
    blocked.Begin(session->CurrentShow(), "");
    blocked.Flush();
    EXPECT_EQ(reports.Count(JournalEvent::Failed), 1);
    EXPECT_EQ(reports.Count(JournalEvent::Started), 0);
}

// A child process takes the lock of a journal as a running editor holds
// its own, and keeps it until the pipe closes.
class LockingChild {
public:
    explicit LockingChild(const std::string& lockPath) {
        int ready[2];
        int hold[2];
        if (pipe(ready) != 0 || pipe(hold) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            close(hold[1]);
            int fd = open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
            char byte = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            if (write(ready[1], &byte, 1) != 1 || read(hold[0], &byte, 1) < 0)
                _exit(1);
            _exit(0);
        }
        close(ready[1]);
        close(hold[0]);
        m_hold = hold[1];
        char byte = 0;
        m_locked = read(ready[0], &byte, 1) == 1 && byte == 'y';
        close(ready[0]);
    }
    ~LockingChild() {
        if (m_hold >= 0)
            close(m_hold);
        if (m_pid > 0)
            waitpid(m_pid, nullptr, 0);
    }
    bool Locked() const { return m_locked; }

private:
    pid_t m_pid = -1;
    int m_hold = -1;
    bool m_locked = false;
};

std::vector<std::string> OrphanPaths(const fs::path& folder) {
    std::vector<std::string> paths;
    for (const OrphanJournal& orphan : ListOrphanJournals(folder.string()))
        paths.push_back(orphan.path);
    return paths;
}

TEST_F(ShowJournalTest, OnlyJournalsWhoseLockIsFreeAreOrphans) {
    session->Begin("live.rvz");
    session->RecordStep(0, 0, 1);
    journal->Flush();

    // One left behind by an editor gone: two edits, and its lock is free.
    std::string leftPath;
    JournalTime leftAt;
    {
        ShowJournal left(folder.string());
        EditorSession leftSession(&left);
        leftSession.Begin("/shows/Club.rvz");
        leftSession.RecordStep(0, 0, 1);
        leftSession.RecordStep(0, 1, 2);
        left.Flush();
        leftAt = JournalClock::now();
        leftPath = left.Path();
    }
    // One whose editor still runs, in another process.
    std::string otherPath = (folder / "show-1-1-1.journal").string();
    fs::copy_file(leftPath, otherPath);
    auto child = std::make_unique<LockingChild>(JournalLockPath(otherPath));
    ASSERT_TRUE(child->Locked());

    std::vector<OrphanJournal> orphans = ListOrphanJournals(folder.string());
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].path, leftPath);
    EXPECT_EQ(orphans[0].error, "");
    EXPECT_EQ(orphans[0].summary.fileName, "/shows/Club.rvz");
    EXPECT_EQ(orphans[0].summary.edits, 2);
    EXPECT_LE(orphans[0].summary.lastEdit, leftAt);
    EXPECT_GT(orphans[0].summary.lastEdit, leftAt - std::chrono::seconds(10));

    child.reset(); // that editor ends too
    EXPECT_EQ(OrphanPaths(folder).size(), 2u);
    RemoveJournal(otherPath);
    RemoveJournal(leftPath);
    EXPECT_TRUE(OrphanPaths(folder).empty());
    EXPECT_FALSE(fs::exists(JournalLockPath(leftPath)));
}

// An orphan that cannot be read is listed with the reason and left alone.
TEST_F(ShowJournalTest, AnUnreadableOrphanIsListedWithTheReason) {
    std::string damaged = (folder / "show-2-2-2.journal").string();
    std::ofstream(damaged) << "RVJOURN";
    std::ofstream(folder / "notes.txt") << "not a journal";
    std::vector<OrphanJournal> orphans = ListOrphanJournals(folder.string());
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].path, damaged);
    EXPECT_NE(orphans[0].error.find("not a journal"), std::string::npos) << orphans[0].error;
    EXPECT_TRUE(fs::exists(damaged));
    EXPECT_TRUE(ListOrphanJournals((folder / "missing").string()).empty());
}

} // namespace
