/*
 * Checks that labels (patch, cuelist names and step notes) survive each way they are stored,
 * follow their steps through edits and appear on the printed cue sheet. SomeLabels supplies one
 * rich set that is written as show JSON or as a sidecar next to a settings file, then read back
 * and compared whole. The tests that touch the disk run on the TempDir fixture, which gives each
 * of them a directory of its own. In the calls cuelists and steps count from 0, while captions
 * count from 1.
 */
#include "CueSheetLayout.h"
#include "LabelsJson.h"
#include "LabelsSidecar.h"
#include "SettingsFile.h"
#include "ShowFile.h"
#include "ShowImage.h"
#include "ShowJson.h"
#include "StepNotesFollow.h"
#include "StepRearrange.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Builds labels that are hard to store: quotes, an apostrophe, a newline and a non-ASCII dot have
// to survive escaping, and the custom type has an unnamed channel between two named ones. It uses
// EXPECT rather than ASSERT because a fatal assertion returns without a value, which a function
// returning ShowLabels cannot do.
ShowLabels SomeLabels() {
    ShowLabels labels;
    EXPECT_TRUE(
        labels.m_patch.AddType({"Scroller", {{"Frame", 0, 1, false}, {}, {"Fan", 0, 1, false}}})
            .Ok());
    EXPECT_TRUE(labels.m_patch.Add({"Par 1", 1, "RGBW"}).Ok());
    EXPECT_TRUE(labels.m_patch.Add({"Spot \"A\"", 20, "Moving head"}).Ok());
    EXPECT_TRUE(labels.m_patch.Add({"Scroller 1", 40, "Scroller"}).Ok());
    labels.SetCueListName(2, "Walk-in");
    // Index 29 and, below, step index 99 lie at the upper end: the JSON reader refuses cuelist 31
    // and step 101.
    labels.SetCueListName(29, "Blackout · Ende");
    labels.SetStepNote(2, 0, "GO on the actor's exit");
    labels.SetStepNote(2, 99, "last\nline");
    labels.SetStepNote(7, 4, "house to half");
    return labels;
}

// The directory name joins the run's seed with the running test's name, so two tests of one run do
// not meet in the same files. SetUp creates it before the test body and TearDown removes it with
// all its contents, also after a failed assertion.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir =
            fs::temp_directory_path() /
            ("labels-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    // Binary mode keeps the text byte for byte. The stream is a temporary, so it is flushed and
    // closed at the end of the statement, and the file is complete before a test reads it.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    fs::path m_dir;
};

using LabelsFiles = TempDir;

TEST(Labels, JsonRoundTripKeepsEveryLabel) {
    auto show = std::make_unique<Show>();
    show->m_cueLists[2].PutStep(0, 1000, 2000, DmxLevels{});
    ShowLabels labels = SomeLabels();
    // Goes through the text and a fresh parse rather than handing the JSON value over directly, so
    // the escaping is tested as well.
    nlohmann::json document = nlohmann::json::parse(ShowJsonText(*show, labels));
    auto back = std::make_unique<Show>();
    ShowLabels backLabels;
    std::string error;
    ASSERT_TRUE(ApplyShowJson(document, *back, backLabels, error)) << error;
    EXPECT_EQ(backLabels, labels);
    // The show itself has to arrive along with its labels; the fade set above stands for it.
    EXPECT_EQ(back->m_cueLists[2].GetFade(0), 1000);
    // The labels come last, so that the show's keys stay where they were.
    EXPECT_EQ(ShowToJson(*show, labels).items().begin().key(), "settings");
    // Steps back from end to reach the last key. This holds only while the document keeps
    // insertion order, since sorted keys would put "labels" before "settings".
    EXPECT_EQ((--ShowToJson(*show, labels).end()).key(), "labels");
}

TEST(Labels, DocumentWithoutLabelsReadsAsBefore) {
    auto show = std::make_unique<Show>();
    // Empty labels must add no key at all, so value and text both equal those of the overload
    // without labels.
    EXPECT_EQ(ShowToJson(*show, ShowLabels()), ShowToJson(*show));
    EXPECT_EQ(ShowJsonText(*show, ShowLabels()), ShowJsonText(*show));
    ShowLabels labels;
    std::string error;
    ASSERT_TRUE(ApplyShowJson(ShowToJson(*show), *show, labels, error)) << error;
    EXPECT_TRUE(labels.Empty());
    // A reader that keeps no labels still takes a document that has some.
    nlohmann::json withLabels = ShowToJson(*show, SomeLabels());
    EXPECT_TRUE(ApplyShowJson(withLabels, *show, error)) << error;
}

TEST(Labels, BadLabelsNameTheKey) {
    // Each pair is a labels document and a part of the message it must cause. An RGB fixture takes
    // three channels: from 1 it covers 1-3, so B at 3 collides with A, and from 511 it would need
    // 511 + 3 - 1 = 513. A byte 2 is refused when no fineOf says which channel it refines.
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "labels: expected an object"},
        {R"({"colours": []})", "labels.colours: unknown key"},
        {R"({"fixtures": [{"name": "A", "start": 0, "type": "RGB"}]})", "labels.fixtures[0].start"},
        {R"({"fixtures": [{"name": "A", "start": 1}]})", "labels.fixtures[0].type: missing"},
        {R"({"fixtures": [{"name": "A", "start": 1, "type": "RGB"},
                          {"name": "B", "start": 3, "type": "RGB"}]})",
         "labels.fixtures[1]: 'B' would share channel 3 with 'A'"},
        {R"({"fixtures": [{"name": "A", "start": 511, "type": "RGB"}]})",
         "labels.fixtures[0]: 'A' needs channels 511-513, past channel 512"},
        {R"({"types": [{"name": "T", "channels": [{"name": "F", "fineOf": 2, "byte": 2}]}]})",
         "labels.types[0]: type 'T' channel 1 'F'"},
        {R"({"types": [{"name": "T", "channels": [{"name": "F", "byte": 2}]}]})",
         "labels.types[0].channels[0].byte"},
        {R"({"cuelists": [{"cuelist": 31, "name": "x"}]})", "labels.cuelists[0].cuelist"},
        {R"({"cuelists": [{"cuelist": 1, "notes": [{"step": 101, "note": "x"}]}]})",
         "labels.cuelists[0].notes[0].step"},
        {R"({"cuelists": [{"cuelist": 1, "name": 5}]})", "labels.cuelists[0].name"},
    };
    for (const auto& [text, message] : cases) {
        ShowLabels labels;
        std::string error;
        EXPECT_FALSE(LabelsFromJson(nlohmann::json::parse(text), "labels", labels, error)) << text;
        // Looks for a substring, so a message may say more than the table lists but must contain
        // the path to the bad value.
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST_F(LabelsFiles, SidecarRoundTripAndRemoval) {
    // The extension is replaced in upper case too, and a name without one simply gets the suffix.
    std::string show = Path("Show.RVZ");
    EXPECT_EQ(LabelsSidecarPath(show), Path("Show.labels.json"));
    EXPECT_EQ(LabelsSidecarPath("plain"), "plain.labels.json");
    ShowLabels read;
    std::string error;
    // A missing sidecar has its own result, so that a show without labels is not taken for a
    // failed read.
    EXPECT_EQ(ReadLabelsSidecar(show, read, error), SidecarRead::Absent);

    ASSERT_TRUE(WriteLabelsSidecar(show, SomeLabels(), error)) << error;
    EXPECT_EQ(ReadLabelsSidecar(show, read, error), SidecarRead::Read) << error;
    EXPECT_EQ(read, SomeLabels());

    // Emptied labels must not come back on the next Open.
    ASSERT_TRUE(WriteLabelsSidecar(show, ShowLabels(), error)) << error;
    EXPECT_FALSE(fs::exists(LabelsSidecarPath(show)));
    // Writing empty labels again finds no file to remove and must still succeed.
    EXPECT_TRUE(WriteLabelsSidecar(show, ShowLabels(), error)) << error;

    // The first text is broken JSON, the second is valid JSON with the wrong type for fixtures.
    // Both are refused, with the file named in the message.
    for (const char* text : {"{", R"({"fixtures": 3})"}) {
        Write("Show.labels.json", text);
        ShowLabels refused;
        EXPECT_EQ(ReadLabelsSidecar(show, refused, error), SidecarRead::Refused);
        EXPECT_NE(error.find("Show.labels.json"), std::string::npos) << error;
    }
}

TEST_F(LabelsFiles, SettingsFileIsTheSameWithOrWithoutLabels) {
    auto show = std::make_unique<Show>();
    show->m_cueLists[0].PutStep(0, 500, kStopTime, DmxLevels{});
    auto image = std::make_unique<ShowImage>();
    ASSERT_TRUE(BuildImage(*show, image->data()));
    std::string error;
    // The same image goes into both files and the labels go just into the sidecar of the second,
    // so any byte that differs would have come from the labels.
    ASSERT_TRUE(WriteSettingsFile(Path("bare.rvz"), *image, error)) << error;
    ASSERT_TRUE(WriteSettingsFile(Path("labelled.rvz"), *image, error)) << error;
    ASSERT_TRUE(WriteLabelsSidecar(Path("labelled.rvz"), SomeLabels(), error)) << error;
    // Reads the whole file through stream buffer iterators, which skip no whitespace; binary mode
    // prevents newline translation. Both matter because contents and size are compared exactly.
    auto bytes = [this](const std::string& name) {
        std::ifstream file(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    EXPECT_EQ(bytes("labelled.rvz"), bytes("bare.rvz"));
    EXPECT_EQ(bytes("labelled.rvz").size(), std::size_t(kImageSize));
}

TEST(Labels, CopiedStepsTakeTheirNotes) {
    std::vector<CueStep> steps{{1000, 2000, DmxLevels{}}, {0, kStopTime, DmxLevels{}}};
    // The notes run parallel to the steps. An empty note is left out of the JSON and comes back as
    // an empty string, so that notes[i] still belongs to pasted[i].
    nlohmann::json copied = StepsToJson(steps, {"", "wait for applause"});
    EXPECT_FALSE(copied[0].contains("note"));
    std::vector<CueStep> pasted;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(StepsFromJson(copied, pasted, notes, error)) << error;
    EXPECT_EQ(notes, (std::vector<std::string>{"", "wait for applause"}));
    EXPECT_EQ(pasted[1].duration, kStopTime);
    // The overload without notes must accept steps that carry them.
    ASSERT_TRUE(StepsFromJson(copied, pasted, error)) << error;
    copied[1]["note"] = 3;
    EXPECT_FALSE(StepsFromJson(copied, pasted, notes, error));
    EXPECT_NE(error.find("steps[1].note"), std::string::npos) << error;
}

// Steps 0..4 with notes "a".."e"; each rearrangement is done to the steps
// and their notes, and the notes must read as the steps' tags do.
TEST(Labels, NotesFollowTheirStepsWhenRearranged) {
    // The expected map holds slot and note for slots that have a note; a step without one has no
    // entry. After inserting two steps at slot 1 the old "b" moves from 1 to 3, and slot 2 is
    // absent because its new note is empty. Removing slots 1 and 3 moves "c" from 2 to 1 and "e"
    // from 4 to 2. Slot 4 is the last step, so moving it down is refused.
    struct Case {
        const char* name;
        std::function<void(CueSlots&, ShowLabels&, const CueSlots&)> change;
        std::map<int, std::string> expected;
    };
    const Case cases[] = {
        {"insert two before step 2",
         [](CueSlots& steps, ShowLabels& labels, const CueSlots& before) {
             InsertSteps(steps, 1, {{1, 0, {}}, {1, 0, {}}});
             InsertStepNotes(labels, 0, before, 1, {"new", ""});
         },
         {{0, "a"}, {1, "new"}, {3, "b"}, {4, "c"}, {5, "d"}, {6, "e"}}},
        {"remove 2 and 4",
         [](CueSlots& steps, ShowLabels& labels, const CueSlots& before) {
             RemoveSteps(steps, {1, 3});
             RemoveStepNotes(labels, 0, before, {1, 3});
         },
         {{0, "a"}, {1, "c"}, {2, "e"}}},
        {"move 1 and 2 down",
         [](CueSlots& steps, ShowLabels& labels, const CueSlots& before) {
             // The note call gets the slot numbers written out again, so it does not depend on
             // what MoveSteps leaves in this vector.
             std::vector<int> slots{0, 1};
             MoveSteps(steps, slots, 1);
             MoveStepNotes(labels, 0, before, {0, 1}, 1);
         },
         {{0, "c"}, {1, "a"}, {2, "b"}, {3, "d"}, {4, "e"}}},
        {"refused move changes nothing",
         [](CueSlots& steps, ShowLabels& labels, const CueSlots& before) {
             std::vector<int> slots{4};
             MoveSteps(steps, slots, 1);
             MoveStepNotes(labels, 0, before, {4}, 1);
         },
         {{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}, {4, "e"}}},
    };
    for (const Case& c : cases) {
        CueSlots steps;
        ShowLabels labels;
        for (int slot = 0; slot < 5; ++slot) {
            steps.PutStep(slot, 1, 0, DmxLevels{});
            labels.SetStepNote(0, slot, std::string(1, char('a' + slot)));
        }
        // The copy has to be taken before the change: steps is edited in place, while the note
        // functions work from the arrangement that the old notes belong to.
        CueSlots before = steps;
        c.change(steps, labels, before);
        EXPECT_EQ(labels.StepNotes(0), c.expected) << c.name;
    }
}

TEST_F(LabelsFiles, ShowFileReadsTheLabelsOfEitherForm) {
    auto show = std::make_unique<Show>();
    auto image = std::make_unique<ShowImage>();
    ASSERT_TRUE(BuildImage(*show, image->data()));
    std::string error;
    ASSERT_TRUE(WriteSettingsFile(Path("a.rvz"), *image, error)) << error;
    ASSERT_TRUE(WriteLabelsSidecar(Path("a.rvz"), SomeLabels(), error)) << error;
    ASSERT_TRUE(WriteShowJsonFile(Path("a.json"), *show, SomeLabels(), error)) << error;
    // The labels of a.rvz come from its sidecar and those of a.json from the document itself; the
    // callers see no difference. Fresh objects in each round keep the first file's labels from
    // passing for the second's.
    for (const char* name : {"a.rvz", "a.json"}) {
        ShowLabels labels, only;
        auto read = std::make_unique<Show>();
        EXPECT_TRUE(ReadShowFile(Path(name), *read, labels, error)) << error;
        EXPECT_EQ(labels, SomeLabels()) << name;
        EXPECT_TRUE(ReadShowFileLabels(Path(name), only, error)) << error;
        EXPECT_EQ(only, SomeLabels()) << name;
    }
    // A broken labels file fails a read that keeps the labels, and no other.
    Write("a.labels.json", "{");
    ShowLabels labels;
    auto read = std::make_unique<Show>();
    EXPECT_FALSE(ReadShowFile(Path("a.rvz"), *read, labels, error));
    EXPECT_NE(error.find("a.labels.json"), std::string::npos) << error;
    EXPECT_TRUE(ReadShowFile(Path("a.rvz"), *read, error)) << error;
}

// An empty name must leave the caption without a dangling separator.
TEST(Labels, CaptionGainsTheName) {
    EXPECT_EQ(NamedCaption("Button 3", "Walk-in"), "Button 3 \u00b7 Walk-in");
    EXPECT_EQ(NamedCaption("Button 3", ""), "Button 3");
}

TEST(CueSheet, LevelsByFixtureInPercent) {
    Patch patch;
    ASSERT_TRUE(patch.Add({"Par 1", 1, "RGBW"}).Ok());
    ASSERT_TRUE(patch.Add({"Spot", 10, "Moving head"}).Ok());
    DmxLevels levels{};
    // Array index is channel - 1, so Spot from channel 10 starts at index 9. Percentages: 128 of
    // 255 is 50.2, 51 is 20, 26 is 10.2 and 3 is 1.2. Tilt is 255 of 65535, about 0.4%, shown as
    // <1% because it is not quite off. Green and White are 0 and are left out. Neighbouring
    // unpatched channels with equal levels are joined, which gives 30-32.
    levels[0] = 255;                           // Red
    levels[2] = 128;                           // Blue
    levels[9] = 128;                           // Pan, with its fine byte:
    levels[10] = 0;                            //   32768 of 65535
    levels[11] = 0;                            // Tilt 0 but its fine byte 255: not off
    levels[12] = 255;                          //
    levels[13] = 51;                           // Dimmer
    levels[29] = levels[30] = levels[31] = 26; // ch 30-32 unpatched at 10%
    levels[40] = 3;                            // ch 41 1%
    EXPECT_EQ(
        StepLevelsText(levels, patch),
        "Par 1: Red 100%, Blue 50%; Spot: Pan 50%, Tilt <1%, Dimmer 20%; ch 30-32 10%; ch 41 1%");
    EXPECT_EQ(StepLevelsText(DmxLevels{}, patch), "");
}

// Ends each text with a newline, which lets a search tell a complete line from the start of a
// longer one.
std::string PageText(const SheetPage& page) {
    std::string text;
    for (const SheetText& line : page.texts)
        text += line.text + "\n";
    return text;
}

TEST(CueSheet, OneSectionPerCuelistWithStepsAcrossPages) {
    auto show = std::make_unique<Show>();
    DmxLevels levels{};
    levels[0] = 255;
    for (int slot = 0; slot < 60; ++slot)
        show->m_cueLists[4].PutStep(slot, 1000, 2000, levels);
    ShowLabels labels;
    labels.SetCueListName(4, "Finale");
    // An unbroken run of 300 characters offers no space to wrap at, so the width check below also
    // tests that long words are split.
    labels.SetStepNote(4, 0, std::string(300, 'x'));
    CueSheet sheet = LayOutCueSheet(*show, labels, "show.rvz", SheetPaper::Letter);
    EXPECT_EQ(sheet.width, 612);
    // Fatal, because the lines below use the first and the last page and need steps that spread
    // over more than one.
    ASSERT_GE(sheet.pages.size(), 2u);
    std::string first = PageText(sheet.pages[0]), last = PageText(sheet.pages.back());
    EXPECT_NE(first.find("Cuelist 5 \u00b7 Finale"), std::string::npos);
    // Empty cuelists get no section. The newline in the search keeps a caption such as "Cuelist
    // 12" from matching.
    EXPECT_EQ(first.find("Cuelist 1\n"), std::string::npos);
    EXPECT_NE(first.find("Page 1 of " + std::to_string(sheet.pages.size())), std::string::npos);
    // A new page repeats the heading; the run ends 60 steps of 2 s later
    // (the crossfade runs within the duration).
    EXPECT_NE(last.find("Cuelist 5 \u00b7 Finale"), std::string::npos);
    EXPECT_NE(last.find("Running time 2:00"), std::string::npos) << last;
    // The last step starts after 59 steps of 2 s, at 118 s or 1:58, and the list ends at 120 s.
    EXPECT_NE(last.find("1:58"), std::string::npos) << last;
    for (const SheetPage& page : sheet.pages)
        for (const SheetText& text : page.texts) {
            // Estimates the right edge from the number of bytes times the advance per character at
            // the style's size. A middle dot takes two bytes in UTF-8, so such a line counts as
            // slightly wider than its characters, which errs on the strict side.
            double right = text.x + text.text.size() * CueSheetFonts::kAdvance *
                                        CueSheetFonts::Size(text.style);
            EXPECT_LE(right, sheet.width) << text.text;
            EXPECT_LE(text.y, sheet.height) << text.text;
        }
}

} // namespace
