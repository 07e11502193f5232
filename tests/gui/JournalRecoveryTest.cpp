// The show's document with a journal, and the recovery at start, without a
// window: journals left in a folder of the test's own as an editor that was
// killed leaves them, and a prompter that answers as the test says.

#include "JournalRecovery.h"

#include "JournalFolder.h"
#include "JournalReader.h"
#include "ShowDocument.h"
#include "ShowJournal.h"
#include "ShowJson.h"

#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <wx/utils.h>

namespace fs = std::filesystem;

namespace {

// Gives every channel the same value, so one number is enough to tell steps apart.
DmxLevels Levels(std::uint8_t value) {
    DmxLevels levels{};
    levels.fill(value);
    return levels;
}

// Shows are compared through their JSON text, which also makes a failed comparison readable.
std::string Dump(const Show& show) {
    return ShowToJson(show).dump();
}

// The document needs a view keeper. This one has no state to capture and ignores restores and
// edits, so the tests need no window.
class StillView : public dxViewKeeper {
public:
    dxViewState CaptureView() const override { return {}; }
    std::vector<int> RowSlotsOf(int) const override { return {}; }
    void RestoreView(const dxViewState&) override {}
    void FollowEdit(const ShowEdit&) override {}
};

// Answers each question with the next answer given, and keeps what it was
// asked and told.
class ScriptedPrompter : public dxPrompter {
public:
    bool AskPath(const dxFileRequest&, wxString&) override { return false; }
    // The question is recorded before the answers are looked at, so one without a prepared answer
    // still appears in asked. It gets wxID_CANCEL, and a surplus question shows in the count the
    // tests check.
    int Ask(const dxQuestion& question) override {
        asked.push_back(question.message);
        if (answers.empty())
            return wxID_CANCEL;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Tell(const wxString& message, const wxString&) override { told.push_back(message); }

    std::deque<int> answers;
    std::vector<wxString> asked;
    std::vector<wxString> told;
};

class JournalRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("journal-recovery-" + std::to_string(wxGetProcessId()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id and test name may have left. Only
        // the recovery folder is then created; the backups folder does not exist until a test or
        // the code under test makes it.
        fs::remove_all(m_dir);
        fs::create_directories(Recovery());
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Recovery() const { return (m_dir / "recovery").string(); }
    std::string Backups() const { return (m_dir / "backups").string(); }
    // The extension includes its dot, as in ".journal". Files come in directory order, which is
    // unspecified, so tests compare counts or a single file.
    std::vector<fs::path> FilesIn(const std::string& folder, const std::string& extension) const {
        std::vector<fs::path> files;
        // With the error code a missing folder yields an empty list instead of an exception.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == extension)
                files.push_back(entry.path());
        return files;
    }

    // Changes a copy of the show and submits the difference between the two, so the document
    // itself changes only through SubmitEdit, as one edit that can be undone.
    static void PutStep(dxShowDocument& document, int cueList, int slot, std::uint8_t value) {
        auto changed = std::make_unique<Show>(document.Show());
        changed->m_cueLists[cueList].PutStep(slot, 100, 200, Levels(value));
        document.SubmitEdit("Record Step", ShowEdit::Between(document.Show(), *changed), {});
    }

    // An editor that opened path, made edits and undid the last of them;
    // the shows it passed through, the first one as opened.
    static std::vector<std::string> Edit(dxShowDocument& document, int edits, int undone) {
        // The result has edits + 1 entries, and shows[i] is the show after i edits. Undos add
        // nothing: with 5 edits and 2 undone the document stands at shows[3], while shows[4] and
        // shows[5] are what redo leads to.
        std::vector<std::string> shows{Dump(document.Show())};
        for (int i = 0; i < edits; ++i) {
            // Each edit gets its own slot and level, so no two shows are alike: i = 4 puts level
            // 14 into slot 4 of cuelist 1.
            PutStep(document, i % 3, i, static_cast<std::uint8_t>(10 + i));
            shows.push_back(Dump(document.Show()));
        }
        for (int i = 0; i < undone; ++i)
            document.Undo();
        return shows;
    }

    // The same editor in a process of its own that is killed once its
    // journal is on the disk: the journal stays, and the system drops its
    // lock.
    std::vector<std::string> KilledEditor(const wxString& path, int edits, int undone = 0) {
        // Document and journal are made after the fork, so they belong to the child alone and its
        // death releases what they hold. The child never gets back to GoogleTest, because it kills
        // itself at the end of its branch.
        pid_t child = fork();
        if (child == 0) {
            StillView view;
            auto* document = new dxShowDocument(view, 100);
            document->Replace(*std::make_unique<Show>(), path);
            document->KeepJournal(std::make_unique<ShowJournal>(Recovery()));
            Edit(*document, edits, undone);
            // The flush has to come before the kill, or the last edits might not be in the file.
            // SIGKILL lets no destructor run, so the journal is not removed as it is at a clean
            // end.
            document->Journal()->Flush();
            kill(getpid(), SIGKILL);
        }
        int status = 0;
        // Waiting makes sure the child is gone before a test looks for its journal. The check on
        // the status then tells a kill from a child that ended in another way.
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
        // The child's memory is out of reach here, so the same edits are repeated on a document
        // without a journal. They depend only on the arguments, so the shows match those the child
        // went through.
        auto owned = std::make_unique<dxShowDocument>(view, 100);
        dxShowDocument& document = *owned;
        document.Replace(*std::make_unique<Show>(), path);
        return Edit(document, edits, undone);
    }

    fs::path m_dir;
    StillView view;
    ScriptedPrompter prompter;
};

TEST_F(JournalRecoveryTest, EveryEditUndoAndRedoIsJournalledAndASaveStartsAfresh) {
    auto owned = std::make_unique<dxShowDocument>(view, 100);
    dxShowDocument& document = *owned;
    document.KeepJournal(std::make_unique<ShowJournal>(Recovery()));
    // Three edits, two undos and one redo leave 3 - 2 + 1 = 2 edits done. The journal must still
    // hold all three, since the undone one can be redone.
    PutStep(document, 0, 0, 10);
    PutStep(document, 0, 1, 20);
    PutStep(document, 4, 0, 30);
    document.Undo();
    document.Undo();
    document.Redo();
    document.Journal()->Flush();
    JournalState state;
    std::string error;
    ASSERT_TRUE(ReadJournalFile(document.Journal()->Path(), state, error)) << error;
    EXPECT_EQ(Dump(*state.show), Dump(document.Show()));
    EXPECT_EQ(state.history.size(), 3u);
    EXPECT_EQ(state.done, 2u);
    EXPECT_EQ(state.history[0].name, "Record Step");

    wxString path = (m_dir / "show.json").string();
    ASSERT_TRUE(document.SaveJson(path, error)) << error;
    document.Journal()->Flush();
    ASSERT_TRUE(ReadJournalFile(document.Journal()->Path(), state, error)) << error;
    EXPECT_EQ(state.fileName, path.utf8_string());
    // After the save the journal starts from the saved show, so its history is empty although the
    // document can still undo.
    EXPECT_TRUE(state.history.empty());
    EXPECT_EQ(Dump(*state.show), Dump(document.Show()));
    // An undo past the save is unsaved work again.
    document.Undo();
    document.Journal()->Flush();
    ASSERT_TRUE(ReadJournalFile(document.Journal()->Path(), state, error)) << error;
    EXPECT_EQ(Dump(*state.show), Dump(document.Show()));
    EXPECT_TRUE(state.Unsaved());
    JournalSummary summary;
    ASSERT_TRUE(SummariseJournalFile(document.Journal()->Path(), summary, error)) << error;
    // The history recorded since the save is empty, yet the show differs from the file. The
    // summary must count this as 1, because a journal with no edits is dropped without a question.
    EXPECT_EQ(summary.edits, 1) << "an undo past the save is offered back";
    // Recovered, the show is modified with nothing left to undo, and the
    // next journal still counts it as unsaved.
    auto recoveredOwned = std::make_unique<dxShowDocument>(view, 100);
    dxShowDocument& recovered = *recoveredOwned;
    // The second journal gets a folder of its own, apart from that of the first document, which is
    // still alive. It is attached before Recover so that the recovered state is journalled too.
    recovered.KeepJournal(std::make_unique<ShowJournal>((m_dir / "again").string()));
    // The state is moved from here and must not be read afterwards; the later checks use the
    // summary and the two documents.
    recovered.Recover(std::move(state));
    EXPECT_EQ(Dump(recovered.Show()), Dump(document.Show()));
    EXPECT_TRUE(recovered.IsModified());
    recovered.Journal()->Flush();
    ASSERT_TRUE(SummariseJournalFile(recovered.Journal()->Path(), summary, error)) << error;
    EXPECT_EQ(summary.edits, 1);
}

TEST_F(JournalRecoveryTest, ACleanEndLeavesNothingToRecover) {
    std::string journal;
    {
        // Leaving this block destroys the document, which is the clean end being tested. The path
        // is copied out first because the journal goes with the document.
        auto owned = std::make_unique<dxShowDocument>(view, 100);
        dxShowDocument& document = *owned;
        document.KeepJournal(std::make_unique<ShowJournal>(Recovery()));
        PutStep(document, 0, 0, 10);
        document.Journal()->Flush();
        journal = document.Journal()->Path();
        // Shows that the file was really there, without which its absence after the block would
        // prove nothing.
        EXPECT_TRUE(fs::exists(journal));
    }
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_TRUE(FilesIn(Recovery(), ".journal").empty());
    EXPECT_TRUE(FilesIn(Recovery(), ".lock").empty());
}

TEST_F(JournalRecoveryTest, RecoverRebuildsTheShowAndItsHistoryModifiedWithItsFile) {
    wxString path = (m_dir / "Club.rvz").string();
    // Five edits with two undone: the recovered show must be shows[3], while the question counts
    // all 5 edits, undone ones included.
    std::vector<std::string> shows = KilledEditor(path, 5, 2);
    prompter.answers = {wxID_YES};
    auto owned = std::make_unique<dxShowDocument>(view, 100);
    dxShowDocument& document = *owned;
    // The new journal lies in the same folder as the one left behind. Just one question is
    // expected below, so the document's own journal must not be offered to it.
    document.KeepJournal(std::make_unique<ShowJournal>(Recovery()));
    dxJournalRecovery recovery(prompter, document, Recovery(), Backups());
    ASSERT_TRUE(recovery.OfferLeftJournals());
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_TRUE(prompter.asked[0].StartsWith(
        wxString::FromUTF8("The editor was not closed properly. Recover the unsaved changes to "
                           "\u201cClub.rvz\u201d (5 edits, last at ")));
    EXPECT_TRUE(prompter.told.empty());
    EXPECT_EQ(Dump(document.Show()), shows[3]);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.Path(), path);
    // The recovered journal is gone; the new one holds all it held.
    EXPECT_EQ(FilesIn(Recovery(), ".journal"),
              std::vector<fs::path>{fs::path(document.Journal()->Path())});
    JournalState again;
    std::string error;
    ASSERT_TRUE(ReadJournalFile(document.Journal()->Path(), again, error)) << error;
    EXPECT_EQ(Dump(*again.show), shows[3]);
    EXPECT_EQ(again.history.size(), 5u);
    EXPECT_EQ(again.done, 3u);

    // Every recovered edit undoes and redoes through the shows it made.
    EXPECT_TRUE(document.Redo());
    EXPECT_EQ(Dump(document.Show()), shows[4]);
    EXPECT_TRUE(document.Redo());
    EXPECT_EQ(Dump(document.Show()), shows[5]);
    EXPECT_FALSE(document.Redo());
    for (int i = 4; i >= 0; --i) {
        EXPECT_TRUE(document.Undo());
        EXPECT_EQ(Dump(document.Show()), shows[i]) << i;
    }
    EXPECT_FALSE(document.IsModified()) << "all undone is the file as opened";
}

TEST_F(JournalRecoveryTest, DiscardMovesTheJournalToTheBackupsAndKeepsTheNewestTwenty) {
    fs::create_directories(Backups());
    // The numbers run from 10 to 34, always two digits, so the names sort in numerical order. With
    // the journal moved in below there are 26, of which 20 may stay.
    for (int i = 0; i < 25; ++i)
        std::ofstream(fs::path(Backups()) /
                      ("show-10000000000" + std::to_string(10 + i) + "-1-1.journal"));
    // A backup of another kind in the same folder, which the limit on journals must neither count
    // nor delete.
    std::ofstream(fs::path(Backups()) / "controller.rvz");
    // The empty path stands for a show never saved to a file, which the question calls Untitled.
    KilledEditor("", 1);
    std::vector<fs::path> left = FilesIn(Recovery(), ".journal");
    ASSERT_EQ(left.size(), 1u);
    prompter.answers = {wxID_NO};
    auto owned = std::make_unique<dxShowDocument>(view, 100);
    dxShowDocument& document = *owned;
    // This document keeps no journal, so the recovery folder must be quite empty once the one left
    // behind has been moved.
    dxJournalRecovery recovery(prompter, document, Recovery(), Backups());
    EXPECT_FALSE(recovery.OfferLeftJournals());
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_NE(prompter.asked[0].Find(wxString::FromUTF8("\u201cUntitled\u201d (1 edit, ")),
              wxNOT_FOUND);
    fs::path moved = fs::path(Backups()) / left[0].filename();
    ASSERT_EQ(prompter.told.size(), 1u);
    EXPECT_NE(prompter.told[0].Find(moved.string()), wxNOT_FOUND) << prompter.told[0];
    // The journal just discarded has to be among the twenty kept, or the message would name a file
    // that is gone.
    EXPECT_TRUE(fs::exists(moved));
    EXPECT_TRUE(FilesIn(Recovery(), ".journal").empty());
    EXPECT_TRUE(FilesIn(Recovery(), ".lock").empty());
    EXPECT_EQ(FilesIn(Backups(), ".journal").size(), 20u);
    EXPECT_TRUE(fs::exists(fs::path(Backups()) / "controller.rvz"));
    EXPECT_EQ(Dump(document.Show()), Dump(*std::make_unique<Show>()));
}

// A live editor's journal is never offered; one without edits goes
// unasked; one that cannot be read stays, named in one message.
TEST_F(JournalRecoveryTest, OnlyJournalsLeftBehindWithEditsAreOfferedAndUnreadableOnesStay) {
    // Held by this process until the test ends, so it counts as a running editor's journal. It
    // contains an edit, so only being in use can keep it from being offered.
    ShowJournal live(Recovery());
    auto empty = std::make_unique<Show>();
    live.Begin(*empty, "live.rvz");
    ShowEdit edit;
    edit.ChangeSlot(*empty, 0, 0, CueStep{0, 0, Levels(1)});
    live.RecordEdit("Record Step", edit);
    live.Flush();
    // With no edits the journal left behind has nothing to recover, so it is deleted without a
    // question.
    KilledEditor("empty.rvz", 0);
    fs::path garbled = fs::path(Recovery()) / "show-1-1-1.journal";
    std::ofstream(garbled) << "not a journal";
    fs::path torn = fs::path(Recovery()) / "show-2-1-1.journal";
    // Writing an empty text still creates the file, here with a length of zero. It is unreadable
    // in another way than the garbled one, and both must be named in the single message.
    std::ofstream(torn) << "";

    auto owned = std::make_unique<dxShowDocument>(view, 100);
    dxShowDocument& document = *owned;
    dxJournalRecovery recovery(prompter, document, Recovery(), Backups());
    EXPECT_FALSE(recovery.OfferLeftJournals());
    EXPECT_TRUE(prompter.asked.empty());
    ASSERT_EQ(prompter.told.size(), 1u);
    EXPECT_NE(prompter.told[0].Find(garbled.string()), wxNOT_FOUND);
    EXPECT_NE(prompter.told[0].Find(torn.string()), wxNOT_FOUND);
    EXPECT_TRUE(fs::exists(garbled));
    EXPECT_TRUE(fs::exists(torn));
    EXPECT_TRUE(fs::exists(live.Path()));
    // Four journals were in the folder: the live one, the garbled one, the torn one and the one
    // without edits. The first three were checked above, so the fourth is the one missing.
    EXPECT_EQ(FilesIn(Recovery(), ".journal").size(), 3u) << "the one without edits went";
}

} // namespace
