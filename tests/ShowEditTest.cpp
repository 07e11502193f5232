// The show's deltas for undo, the steps an image would leave out, the step
// total, controller backups and the JSON show file.

#include "ShowEdit.h"

#include "SettingsFile.h"
#include "ShowBackups.h"
#include "ShowImage.h"
#include "ShowJson.h"
#include "StepGaps.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <unistd.h>

namespace {

DmxLevels Levels(std::uint8_t level) {
    DmxLevels levels;
    levels.fill(level);
    return levels;
}

// Shows are compared through their JSON text, so only what ShowToJson writes takes part in the
// comparison.
std::string Dump(const Show& show) {
    return ShowToJson(show).dump();
}

// The slot number is stored in each step's fade (100 * slot) and levels, so a step can still be
// recognised after it has moved to another slot.
std::unique_ptr<Show> ShowWithSteps(int cueList, const std::vector<int>& slots) {
    auto show = std::make_unique<Show>();
    for (int slot : slots)
        show->m_cueLists[cueList].PutStep(slot, 100 * slot, 200, Levels(slot));
    return show;
}

} // namespace

TEST(ShowEditTest, BetweenKeepsOnlyWhatDiffersAndRevertsAndAppliesExactly) {
    auto before = ShowWithSteps(3, {0, 1, 2});
    auto after = std::make_unique<Show>(*before);
    after->m_cueLists[3].DeleteStep(1);
    after->m_cueLists[7].PutStep(5, 0, -2, Levels(9));
    DmxLevels mask = Levels(250);
    after->LoadMask(&mask);
    ShowEdit edit = ShowEdit::Between(*before, *after);
    EXPECT_EQ(edit.CueLists(), (std::vector<int>{3, 7}));
    EXPECT_TRUE(edit.ChangesSettings()); // the mask's presence flag
    // The bound holds the edit to the few changed steps and settings instead of two copies of the
    // show.
    EXPECT_LT(edit.Bytes(), 6000u);

    auto show = std::make_unique<Show>(*before);
    edit.Apply(*show);
    EXPECT_EQ(Dump(*show), Dump(*after));
    // Applying twice must give the same show: an edit sets the new values rather than adding a
    // difference to what it finds.
    edit.Apply(*show);
    EXPECT_EQ(Dump(*show), Dump(*after));
    edit.Revert(*show);
    EXPECT_EQ(Dump(*show), Dump(*before));
    EXPECT_TRUE(ShowEdit::Between(*show, *before).Empty());
}

TEST(ShowEditTest, OneStepCostsAboutTwoSteps) {
    auto show = std::make_unique<Show>();
    ShowEdit edit;
    edit.ChangeSlot(*show, 0, 0, {0, 0, Levels(1)});
    edit.ChangeSlot(*show, 0, 1, ShowEdit::FreeStep()); // no change: not kept
    EXPECT_EQ(edit.CueLists(), std::vector<int>{0});
    // Undo needs the old step and redo the new one, so the budget is two steps plus 200 bytes for
    // everything else.
    EXPECT_LT(edit.Bytes(), 2 * sizeof(CueStep) + 200);
}

TEST(StepGapsTest, StepsAfterAFreeSlotAreFoundNamedAndMovedUpInOrder) {
    // Slot 1 is free, so the steps in slots 2, 3 and 7 count as unwritten although 2 and 3 are
    // adjacent. The text counts from 1, which makes them steps 3, 4 and 8 of cuelist 2.
    auto show = ShowWithSteps(1, {0, 2, 3, 7});
    show->m_cueLists[4].PutStep(1, 0, 0, Levels(1));
    // A lone step in slot 0 has no free slot before it, so this cuelist must not be reported.
    show->m_cueLists[9].PutStep(0, 0, 0, Levels(1));
    std::vector<UnwrittenSteps> found = FindUnwrittenSteps(*show);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(DescribeUnwrittenSteps(found[0]), "cuelist 2: steps 3, 4 and 8");
    EXPECT_EQ(DescribeUnwrittenSteps(found[1]), "cuelist 5: step 2");

    ShowEdit close = CloseGaps(*show);
    close.Apply(*show);
    EXPECT_TRUE(FindUnwrittenSteps(*show).empty());
    // The fades 0, 200, 300 and 700 show that the steps now in slots 0-3 kept their order and
    // their times.
    const int moved[] = {0, 2, 3, 7};
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(show->m_cueLists[1].GetFade(slot), 100 * moved[slot]);
    EXPECT_FALSE(show->m_cueLists[1].IsUsed(7));
    EXPECT_EQ(*show->m_cueLists[4].GetLevels(0), Levels(1));
    EXPECT_TRUE(CloseGaps(*show).Empty());
}

// The total the status bar shows says exactly when BuildImage refuses.
TEST(StepGapsTest, ImageStepCountMatchesWhatBuildImageRefuses) {
    auto image = std::make_unique<ShowImage>();
    // An empty show already counts 30 against a limit of 126, so the values around 95 probe the
    // border.
    for (int extra : {0, 94, 95, 96, 200}) {
        SCOPED_TRACE(extra);
        auto show = std::make_unique<Show>();
        // Slots are filled from 0 without gaps, 100 to a cuelist: step 150 goes to slot 50 of the
        // second one.
        for (int i = 0; i < extra; ++i)
            show->m_cueLists[i / 100].PutStep(i % 100, 0, 0, Levels(1));
        // The preheat stays in the show once loaded, so the pass without it has to come first.
        for (bool preheat : {false, true}) {
            if (preheat)
                show->LoadPreheat(Levels(3));
            // The comparison is strict: a count equal to the limit is already refused.
            bool fits = ImageStepCount(*show) < ImageStepLimit(*show);
            EXPECT_EQ(BuildImage(*show, image->data()).ok, fits);
        }
    }
    auto empty = std::make_unique<Show>();
    EXPECT_EQ(ImageStepCount(*empty), 30);
    EXPECT_EQ(ImageStepLimit(*empty), 126);
}

TEST(ShowBackupsTest, NamedByTimeAndOnlyTheNewestAreKept) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto folder =
        std::filesystem::temp_directory_path() / ("rv860ze-backups-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    auto image = std::make_unique<ShowImage>();
    image->fill(7);
    std::string path, error;
    // i / 2 gives the times 1000000 twice, 1000060 twice and 1000120 once. Keeping three drops
    // both of the oldest, so the list begins with the pair written at 1000060.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(WriteBackup(folder.string(), *image, 1000000 + 60 * (i / 2), 3, path, error))
            << error;
    std::ofstream(folder / "notes.txt") << "not a backup";
    std::vector<std::string> kept = ListBackups(folder.string());
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.back(), path);
    // Two backups in one second keep both, the later sorting after.
    EXPECT_EQ(std::filesystem::path(kept[0]).filename(), BackupFileName(1000060));
    // Cutting four characters removes ".rvz", so that the suffix goes before the extension.
    EXPECT_EQ(kept[1], kept[0].substr(0, kept[0].size() - 4) + "_2.rvz");
    std::filesystem::remove_all(folder);
}

// Backups kept where an earlier version kept them move over whole, beside
// the ones already there, and the old folder goes once it is empty.
TEST(ShowBackupsTest, MovedBackupsKeepEveryFileAndTheirBytes) {
    auto root =
        std::filesystem::temp_directory_path() / ("rv860ze-moved-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    auto from = (root / "old" / "backups").string(), to = (root / "new" / "backups").string();
    auto image = std::make_unique<ShowImage>();
    std::string path, error;
    // Each image is filled with its own number, which later tells whose bytes a moved file holds,
    // whatever its new name is.
    for (int i = 0; i < 3; ++i) {
        image->fill(static_cast<std::uint8_t>(i));
        ASSERT_TRUE(WriteBackup(from, *image, 2000000 + i, 20, path, error)) << error;
    }
    image->fill(9);
    ASSERT_TRUE(WriteBackup(to, *image, 2000000, 20, path, error)) << error; // same name as one

    ASSERT_TRUE(MoveBackups(from, to, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(from));
    std::vector<std::string> moved = ListBackups(to);
    ASSERT_EQ(moved.size(), 4u);
    // A multiset keeps repeats, so a backup copied twice over another would show up as a wrong set
    // even though the count of four is right.
    std::multiset<int> fills;
    for (const std::string& backup : moved) {
        auto read = std::make_unique<ShowImage>();
        ASSERT_TRUE(ReadSettingsFile(backup, *read, error)) << error;
        fills.insert((*read)[0]);
    }
    EXPECT_EQ(fills, (std::multiset<int>{0, 1, 2, 9}));
    // Nothing to move is no failure.
    EXPECT_TRUE(MoveBackups(from, to, error)) << error;
    std::filesystem::remove_all(root);
}

TEST(ShowJsonFileTest, FileKeepsEveryStepPastTheLimitAndReadsBackTheSameShow) {
    auto show = std::make_unique<Show>();
    // With the one behind the gap this makes 201 steps, more than an image takes. Negative times
    // appear both as fade and as duration, since they must survive the file as well.
    for (int slot = 0; slot < 100; ++slot) {
        show->m_cueLists[0].PutStep(slot, slot, -2, Levels(slot));
        show->m_cueLists[1].PutStep(slot, -3, slot, Levels(255 - slot));
    }
    show->m_cueLists[2].PutStep(4, 0, 0, Levels(1)); // behind a gap
    std::string text = ShowJsonText(*show);
    EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json(ShowToJson(*show)));
    // One line per step's levels: 200 + 1 plus the few of the frame.
    EXPECT_LT(std::count(text.begin(), text.end(), '\n'), 1200);

    auto path = std::filesystem::temp_directory_path() /
                ("rv860ze-show-" + std::to_string(getpid()) + ".json");
    std::string error;
    ASSERT_TRUE(WriteShowJsonFile(path.string(), *show, error)) << error;
    auto read = std::make_unique<Show>();
    ASSERT_TRUE(ReadShowJsonFile(path.string(), *read, error)) << error;
    EXPECT_EQ(Dump(*read), Dump(*show));

    // This is valid JSON of the wrong shape: levels is a number, not a list. The temporary stream
    // closes at the end of the statement, so the text is on disk before it is read.
    std::ofstream(path) << R"({"cuelists": [[{"fade": 1, "duration": 2, "levels": 3}]]})";
    EXPECT_FALSE(ReadShowJsonFile(path.string(), *read, error));
    EXPECT_NE(error.find("cuelists"), std::string::npos) << error;
    std::ofstream(path) << "{";
    EXPECT_FALSE(ReadShowJsonFile(path.string(), *read, error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    std::filesystem::remove(path);
}
