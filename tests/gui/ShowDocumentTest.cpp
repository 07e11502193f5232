// The show's document without a window: files in a directory of its own,
// a view keeper that records what it is asked, and edits made as the
// window's commands make them.

#include "ShowDocument.h"

#include "LabelsSidecar.h"
#include "ShowFile.h"
#include "ShowJson.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/file.h>
#include <wx/utils.h>

namespace {

// Sets every channel to the same value, so a step stored with one value differs from a step stored
// with another on every channel.
DmxLevels Levels(std::uint8_t value) {
    DmxLevels levels{};
    levels.fill(value);
    return levels;
}

// Each view it captures names the step it was captured at, so that a test
// can tell which one came back.
class RecordingViewKeeper : public dxViewKeeper {
public:
    // Only curStep is filled in. Row slots found in a restored view must therefore have come
    // through RowSlotsOf.
    dxViewState CaptureView() const override {
        dxViewState view;
        view.curStep = capturedStep;
        return view;
    }
    // The list's own number comes first, so the answer shows which list was asked about: list 0
    // gives {0, 7}, list 2 gives {2, 7}.
    std::vector<int> RowSlotsOf(int cueList) const override { return {cueList, 7}; }
    void RestoreView(const dxViewState& view) override { restored.push_back(view); }
    void FollowEdit(const ShowEdit&) override { ++followed; }

    int capturedStep = 0;
    std::vector<dxViewState> restored;
    int followed = 0;
};

class ShowDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep test runs going on at the same time out
        // of each other's files.
        m_dir = std::filesystem::temp_directory_path() /
                ("show-document-" + std::to_string(wxGetProcessId()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        // The listeners are set before the test body runs, so both counters start at 0 and count
        // only what the test itself causes.
        document.SetChangeListener([this] { ++changes; });
        document.SetLabelsListener([this] { ++labelChanges; });
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    wxString File(const std::string& name) const { return (m_dir / name).string(); }
    std::string Dump(const Show& show) const { return ShowToJson(show).dump(); }
    std::string Dump() const { return Dump(document.Show()); }

    // Step slot of cueList with the given levels, as one undoable change.
    void PutStep(int cueList, int slot, std::uint8_t value) {
        // The step goes into a copy. The document's own show stays as it is until SubmitEdit
        // applies the difference between the two, so the edit must be built while document.Show()
        // is still the old state.
        auto changed = std::make_unique<Show>(document.Show());
        changed->m_cueLists[cueList].PutStep(slot, 100, 200, Levels(value));
        // The view is captured here, before the edit is applied. Whatever capturedStep holds at
        // this moment is what a later Undo or Redo hands back.
        document.SubmitEdit("Record Step", ShowEdit::Between(document.Show(), *changed),
                            view.CaptureView());
    }
    // A show of its own in a file, as another session saved it.
    wxString SavedShow(const std::string& name, std::uint8_t value) {
        // Written through ShowFile and not through the document, so the document's path, modified
        // state and history stay untouched until the test loads the file.
        auto show = std::make_unique<Show>();
        show->m_cueLists[3].PutStep(0, 0, 0, Levels(value));
        std::string error;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(WriteShowJsonFile(File(name).ToStdString(), *show, error)) << error;
        return File(name);
    }

    // Labels with a fixture, a cuelist's name and a step's note.
    static ShowLabels SomeLabels() {
        ShowLabels labels;
        EXPECT_TRUE(labels.m_patch.Add({"Par 1", 5, "RGBW"}).Ok());
        labels.SetCueListName(2, "Walk-in");
        labels.SetStepNote(2, 0, "GO on the exit");
        return labels;
    }

    // Must stay above document: members are constructed in the order they are declared, and the
    // document is given this keeper when it is built.
    RecordingViewKeeper view;
    dxShowDocument document{view, 100};
    int changes = 0;
    int labelChanges = 0;
    std::filesystem::path m_dir;
};

TEST_F(ShowDocumentTest, AnEditIsModifiedUntilUndoneOrSavedAndRedoesAsMade) {
    const std::string empty = Dump();
    PutStep(0, 0, 10);
    const std::string recorded = Dump();
    EXPECT_NE(recorded, empty);
    EXPECT_TRUE(document.IsModified());
    ASSERT_NE(document.History().GetCurrentCommand(), nullptr);
    EXPECT_EQ(document.History().GetCurrentCommand()->GetName(), "Record Step");
    EXPECT_EQ(changes, 1);

    // Undo gives the show and the view before the change back.
    view.capturedStep = 5;
    // The keeper would now capture step 5, so the 0 checked below can only be the view captured
    // when the edit was submitted.
    EXPECT_TRUE(document.Undo());
    EXPECT_EQ(Dump(), empty);
    EXPECT_FALSE(document.IsModified());
    ASSERT_EQ(view.restored.size(), 1u);
    EXPECT_EQ(view.restored[0].curStep, 0);
    // CaptureView left the rows empty, so {0, 7} shows that the document asked RowSlotsOf for list
    // 0, the one the edit touched.
    EXPECT_EQ(view.restored[0].rows.at(0), (std::vector<int>{0, 7}));
    EXPECT_FALSE(document.Undo()) << "nothing is left to undo";

    // Redo brings back the view as the change left it, not as it is now.
    EXPECT_TRUE(document.Redo());
    EXPECT_EQ(Dump(), recorded);
    EXPECT_TRUE(document.IsModified());
    ASSERT_EQ(view.restored.size(), 2u);
    EXPECT_EQ(view.restored[1].curStep, 0);
    EXPECT_FALSE(document.Redo());
    // Submit, Undo and Redo make three. The refused Undo and Redo apply nothing and add nothing.
    EXPECT_EQ(view.followed, 3) << "the view follows every application of the edit";
    // One call came from the submit, checked above. The other four came during the two Undo and
    // two Redo calls.
    EXPECT_EQ(changes, 5);
}

TEST_F(ShowDocumentTest, AnEmptyEditIsNoEntryAndAPartsEditUndoes) {
    document.SubmitEdit("Nothing", ShowEdit(), view.CaptureView());
    EXPECT_FALSE(document.History().CanUndo());
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(changes, 0);

    // The callback changes the document's show in place, unlike PutStep, which works on a copy.
    // EditParts has to know the state from before the callback for Undo to work.
    document.EditParts("Store Preheat", [&] { document.Show().LoadPreheat(Levels(40)); });
    ASSERT_NE(document.Show().GetPreheat(), nullptr);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.Undo());
    // Undo must bring back the absence of a preheat, a null pointer, and not a preheat with all
    // levels at zero.
    EXPECT_EQ(document.Show().GetPreheat(), nullptr);
}

TEST_F(ShowDocumentTest, SavingMarksTheShowSavedAndBelongingToTheFile) {
    PutStep(2, 0, 20);
    std::string error;
    ASSERT_TRUE(document.SaveJson(File("show.json"), error)) << error;
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.Path(), File("show.json"));
    auto read = std::make_unique<Show>();
    // Reads the file back into a separate show, so the check covers what was written and not just
    // the document's flags.
    ASSERT_TRUE(ReadShowFile(File("show.json").ToStdString(), *read, error)) << error;
    EXPECT_EQ(Dump(*read), Dump());

    // Undo past the save is a change again; the undo history stays.
    EXPECT_TRUE(document.Undo());
    // The saved state is a place in the history: stepping back from it makes the show modified,
    // and Redo returns to it without another save.
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.Redo());
    EXPECT_FALSE(document.IsModified());

    auto image = std::make_unique<ShowImage>();
    ASSERT_TRUE(BuildImage(document.Show(), image->data()));
    // SaveSettings writes an image the caller has already built, so BuildImage has to succeed
    // first. The document then belongs to this file and no longer to show.json.
    ASSERT_TRUE(document.SaveSettings(File("show.rvz"), *image, error)) << error;
    EXPECT_EQ(document.Path(), File("show.rvz"));
    ASSERT_TRUE(ReadShowFile(File("show.rvz").ToStdString(), *read, error)) << error;
    EXPECT_EQ(*read->m_cueLists[2].GetLevels(0), Levels(20));
}

TEST_F(ShowDocumentTest, AFailedSaveKeepsTheFileAndTheChanges) {
    std::string error;
    ASSERT_TRUE(document.SaveJson(File("kept.json"), error)) << error;
    PutStep(0, 0, 10);
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const wxString nowhere = File("missing/show.json");
    EXPECT_FALSE(document.SaveJson(nowhere, error));
    EXPECT_FALSE(error.empty());
    auto image = std::make_unique<ShowImage>();
    ASSERT_TRUE(BuildImage(document.Show(), image->data()));
    EXPECT_FALSE(document.SaveSettings(File("missing/show.rvz"), *image, error));
    EXPECT_TRUE(document.IsModified());
    // The path must still name the last file that was really saved, or the next Save would go to a
    // place that has just failed.
    EXPECT_EQ(document.Path(), File("kept.json"));
}

TEST_F(ShowDocumentTest, LoadingReplacesTheShowAndStartsItsHistoryOver) {
    // Gives the document a change and an undo entry, so that the checks after Load have something
    // to find cleared.
    PutStep(0, 0, 10);
    const wxString path = SavedShow("other.json", 30);
    std::string error;
    ASSERT_TRUE(document.Load(path, error)) << error;
    EXPECT_EQ(*document.Show().m_cueLists[3].GetLevels(0), Levels(30));
    EXPECT_FALSE(document.Show().m_cueLists[0].IsUsed(0)) << "nothing of the old show stays";
    EXPECT_EQ(document.Path(), path);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.History().CanUndo());
}

TEST_F(ShowDocumentTest, AFileThatCannotBeReadChangesNothing) {
    std::string error;
    ASSERT_TRUE(document.SaveJson(File("mine.json"), error)) << error;
    PutStep(0, 0, 10);
    const std::string before = Dump();
    {
        // The inner scope closes the file, so its text is on disk before Load reads it.
        wxFile broken(File("broken.json"), wxFile::write);
        broken.Write("{ not a show");
    }
    // Two ways to fail: a file that does not exist, and one that exists but does not parse.
    for (const wxString& path : {File("absent.rvz"), File("broken.json")}) {
        // Cleared on each round, so the message checked below belongs to this path and not to the
        // one before.
        error.clear();
        EXPECT_FALSE(document.Load(path, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
        EXPECT_EQ(Dump(), before) << path;
        EXPECT_EQ(document.Path(), File("mine.json")) << path;
        EXPECT_TRUE(document.IsModified()) << path;
        EXPECT_TRUE(document.History().CanUndo()) << path;
    }
}

TEST_F(ShowDocumentTest, ReplacingAndStartingNewLeaveNothingToUndoOrSave) {
    PutStep(1, 0, 10);
    auto replacement = std::make_unique<Show>();
    replacement->m_cueLists[5].PutStep(0, 0, 0, Levels(50));
    // No file of this name is ever written here. Replace takes the show from memory and only
    // records the path as the one it belongs to.
    document.Replace(*replacement, File("replaced.rvz"));
    EXPECT_EQ(Dump(), Dump(*replacement));
    EXPECT_EQ(document.Path(), File("replaced.rvz"));
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.History().CanUndo());

    // Replace has just emptied the history, so a fresh edit is needed for StartNew to have
    // something to clear.
    PutStep(1, 0, 10);
    document.StartNew();
    EXPECT_EQ(Dump(), Dump(Show()));
    EXPECT_EQ(document.Path(), "");
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(document.History().CanUndo());
}

TEST_F(ShowDocumentTest, ALabelsEditIsAnEntryOfItsOwnThatUndoesAndCountsAsUnsaved) {
    // The callback runs but leaves the labels equal to what they were, so no entry is made and no
    // listener is called.
    document.EditLabels("Name Cuelist", [](ShowLabels&) {});
    EXPECT_FALSE(document.History().CanUndo()) << "a labels edit that changed nothing";
    EXPECT_EQ(labelChanges, 0);

    document.EditLabels("Name Cuelist",
                        [](ShowLabels& labels) { labels.SetCueListName(2, "Walk-in"); });
    EXPECT_EQ(document.Labels().CueListName(2), "Walk-in");
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.History().GetCurrentCommand()->GetName(), "Name Cuelist");
    EXPECT_EQ(labelChanges, 1);

    EXPECT_TRUE(document.Undo());
    EXPECT_EQ(document.Labels().CueListName(2), "");
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(view.restored.size(), 1u) << "the view comes back as for any edit";
    EXPECT_TRUE(document.Redo());
    EXPECT_EQ(document.Labels().CueListName(2), "Walk-in");
    // The edit, its Undo and its Redo each called the listener once.
    EXPECT_EQ(labelChanges, 3);

    // A step edit leaves the labels alone and does not call their listener.
    PutStep(0, 0, 10);
    EXPECT_TRUE(document.Undo());
    EXPECT_EQ(labelChanges, 3);
    EXPECT_EQ(document.Labels().CueListName(2), "Walk-in");
}

TEST_F(ShowDocumentTest, AStepStoredWithItsNoteUndoesBothInOneEntry) {
    // Must be copied before SetStepNote below. The note is written straight into the document's
    // labels, and this copy is the only record of the state Undo has to bring back.
    const ShowLabels labelsBefore = document.Labels();
    auto changed = std::make_unique<Show>(document.Show());
    changed->m_cueLists[2].PutStep(0, 100, 200, Levels(60));
    document.Labels().SetStepNote(2, 0, "GO on the exit");
    // The step arrives as a difference still to be applied, the note as a change already made.
    // Passing the old labels along joins both into one entry.
    document.SubmitEdit("Record Step", ShowEdit::Between(document.Show(), *changed),
                        view.CaptureView(), labelsBefore);
    ASSERT_TRUE(document.Show().m_cueLists[2].IsUsed(0));

    EXPECT_TRUE(document.Undo());
    EXPECT_FALSE(document.Show().m_cueLists[2].IsUsed(0));
    EXPECT_EQ(document.Labels().StepNote(2, 0), "");
    EXPECT_FALSE(document.History().CanUndo()) << "one entry for the step and its note";
    EXPECT_TRUE(document.Redo());
    EXPECT_TRUE(document.Show().m_cueLists[2].IsUsed(0));
    EXPECT_EQ(document.Labels().StepNote(2, 0), "GO on the exit");
}

// A settings file keeps its labels in the file beside it, a JSON show in
// itself; both come back on Load, and a New or a show without labels has none.
TEST_F(ShowDocumentTest, LabelsAreSavedAndLoadedWithTheShowInEitherForm) {
    PutStep(2, 0, 20);
    // Replaces all the labels at once, so the patch, the list name and the step note are saved
    // together.
    document.EditLabels("Patch", [](ShowLabels& labels) { labels = SomeLabels(); });
    auto image = std::make_unique<ShowImage>();
    ASSERT_TRUE(BuildImage(document.Show(), image->data()));
    std::string error;
    ASSERT_TRUE(document.SaveSettings(File("show.rvz"), *image, error)) << error;
    ASSERT_TRUE(document.SaveJson(File("show.json"), error)) << error;
    EXPECT_TRUE(std::filesystem::exists(LabelsSidecarPath(File("show.rvz").ToStdString())));
    EXPECT_FALSE(document.IsModified());

    for (const char* name : {"show.rvz", "show.json"}) {
        // Empties the document between the two files, so the labels found after Load can only have
        // come from the file.
        document.StartNew();
        EXPECT_TRUE(document.Labels().Empty()) << name;
        // Reset after StartNew, so that the single call checked below is the one made by Load.
        labelChanges = 0;
        ASSERT_TRUE(document.Load(File(name), error)) << name << ": " << error;
        EXPECT_EQ(document.Labels(), SomeLabels()) << name;
        EXPECT_EQ(labelChanges, 1) << name;
    }

    ASSERT_TRUE(document.Load(SavedShow("plain.json", 30), error)) << error;
    EXPECT_TRUE(document.Labels().Empty()) << "no labels of the show before stay";
}

// A labels file that cannot be written fails the save: the labels are not
// saved, so the show must still count as changed.
TEST_F(ShowDocumentTest, ASettingsFileWhoseLabelsCannotBeWrittenIsNoSave) {
    document.EditLabels("Patch", [](ShowLabels& labels) { labels = SomeLabels(); });
    // Puts a folder, with another folder inside it, exactly where the labels file belongs. It can
    // neither be opened as a file nor replaced like an empty folder.
    std::filesystem::create_directories(LabelsSidecarPath(File("show.rvz").ToStdString()) +
                                        "/in-the-way");
    auto image = std::make_unique<ShowImage>();
    ASSERT_TRUE(BuildImage(document.Show(), image->data()));
    std::string error;
    EXPECT_FALSE(document.SaveSettings(File("show.rvz"), *image, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(document.IsModified());
    // The settings file itself had nothing in its way, yet the document must not take on its path,
    // because the labels are still unsaved.
    EXPECT_EQ(document.Path(), "");
}

} // namespace
