// The show's file rewritten by another process while the document has it:
// the question before Save and the offer to reload, answered by a scripted
// prompter, without a window.

#include "DiskChangeGuard.h"

#include "ShowJson.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/utils.h>

namespace fs = std::filesystem;

namespace {

class NoView : public dxViewKeeper {
public:
    dxViewState CaptureView() const override { return {}; }
    std::vector<int> RowSlotsOf(int) const override { return {}; }
    void RestoreView(const dxViewState&) override {}
    void FollowEdit(const ShowEdit&) override {}
};

class AnsweringPrompter : public dxPrompter {
public:
    bool AskPath(const dxFileRequest&, wxString&) override { return false; }
    int Ask(const dxQuestion& question) override {
        asked.push_back(question.message);
        return answer;
    }
    void Tell(const wxString&, const wxString&) override {}

    int answer = wxID_CANCEL;
    std::vector<wxString> asked;
};

class DiskChangeGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("disk-change-" + std::to_string(wxGetProcessId()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
        auto show = std::make_unique<Show>();
        std::string error;
        ASSERT_TRUE(WriteShowJsonFile(Path(), *show, error)) << error;
        ASSERT_TRUE(document.Load(Path(), error)) << error;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path() const { return (m_dir / "Club.json").string(); }
    // Another program writes the file: a shell that copies a show of its
    // own over it.
    void RewriteElsewhere() {
        auto other = std::make_unique<Show>();
        other->m_cueLists[2].PutStep(0, 10, 20, DmxLevels{});
        std::string error;
        ASSERT_TRUE(WriteShowJsonFile((m_dir / "other.json").string(), *other, error)) << error;
        std::string command = "cp '" + (m_dir / "other.json").string() + "' '" + Path() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    void Edit() {
        ShowEdit edit;
        edit.ChangeSlot(document.Show(), 0, 0, CueStep{0, 0, DmxLevels{}});
        document.SubmitEdit("Record Step", std::move(edit), {});
    }

    NoView view;
    dxShowDocument document{view, 100};
    AnsweringPrompter prompter;
    dxDiskChangeGuard guard{document, prompter};
    fs::path m_dir;
};

TEST_F(DiskChangeGuardTest, SaveAsksOnlyOverAFileAnotherProgramChanged) {
    EXPECT_EQ(guard.AskBeforeSaving(Path()), OverwriteChoice::kOverwrite);
    EXPECT_TRUE(prompter.asked.empty()) << "the file is as it was read";

    RewriteElsewhere();
    EXPECT_EQ(guard.AskBeforeSaving((m_dir / "elsewhere.json").string()),
              OverwriteChoice::kOverwrite)
        << "another file is the file dialog's to ask about";
    EXPECT_TRUE(prompter.asked.empty());
    const std::pair<int, OverwriteChoice> answers[] = {
        {wxID_YES, OverwriteChoice::kOverwrite},
        {wxID_NO, OverwriteChoice::kSaveAs},
        {wxID_CANCEL, OverwriteChoice::kCancel},
    };
    for (const auto& [answer, choice] : answers) {
        prompter.answer = answer;
        EXPECT_EQ(guard.AskBeforeSaving(Path()), choice) << answer;
    }
    ASSERT_EQ(prompter.asked.size(), 3u);
    EXPECT_EQ(prompter.asked[0],
              wxString::FromUTF8("\u201cClub.json\u201d was changed by another program since it "
                                 "was opened or saved."));

    // Once saved over, the file is the show's again.
    std::string error;
    ASSERT_TRUE(document.SaveJson(Path(), error)) << error;
    EXPECT_EQ(guard.AskBeforeSaving(Path()), OverwriteChoice::kOverwrite);
    EXPECT_EQ(prompter.asked.size(), 3u);
}

// The same size, only a later time, is a change too.
TEST_F(DiskChangeGuardTest, AFileTouchedByAnotherProgramCountsAsChanged) {
    std::string command = "touch -d '+1 hour' '" + Path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(document.FileChangedOnDisk());
    prompter.answer = wxID_CANCEL;
    EXPECT_EQ(guard.AskBeforeSaving(Path()), OverwriteChoice::kCancel);
}

TEST_F(DiskChangeGuardTest, ReloadIsOfferedForAnUnmodifiedShowOnceAChange) {
    EXPECT_FALSE(guard.OfferReload());
    EXPECT_TRUE(prompter.asked.empty()) << "nothing changed";

    RewriteElsewhere();
    prompter.answer = wxID_YES;
    EXPECT_TRUE(guard.OfferReload());
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0], wxString::FromUTF8("\u201cClub.json\u201d was changed by another "
                                                    "program. Reload it?"));

    // Kept, the same change is not offered again; the next one is.
    prompter.answer = wxID_NO;
    EXPECT_FALSE(guard.OfferReload());
    EXPECT_FALSE(guard.OfferReload());
    EXPECT_EQ(prompter.asked.size(), 2u);
    std::string command = "touch -d '+2 hours' '" + Path() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_FALSE(guard.OfferReload());
    EXPECT_EQ(prompter.asked.size(), 3u);

    // A show with changes of its own is not offered a reload, and a file
    // that is gone has nothing to reload.
    ASSERT_EQ(std::system(("touch -d '+3 hours' '" + Path() + "'").c_str()), 0);
    Edit();
    EXPECT_FALSE(guard.OfferReload());
    fs::remove(Path());
    document.Undo();
    EXPECT_FALSE(guard.OfferReload());
    EXPECT_EQ(prompter.asked.size(), 3u);
}

} // namespace
