/*
 * Checks the rules by which a patch lays fixtures on the channels of one DMX universe: ranges,
 * overlaps, channel lookup, custom types and the table of fine channels. All tests but the one on
 * own types start from TwoFixtures, so their expected numbers depend on its two start channels.
 * DMX channels and fixture starts count from 1, while fixture indexes, offsets within a fixture
 * and table elements count from 0.
 */
#include "Patch.h"

#include <gtest/gtest.h>

namespace {

// Par 1 fills channels 1-4 and Spot 1 begins at 101, which leaves 5-100 free for the cases that
// must fit between them.
Patch TwoFixtures() {
    Patch patch;
    EXPECT_TRUE(patch.Add({"Par 1", 1, "RGBW"}).Ok());
    EXPECT_TRUE(patch.Add({"Spot 1", 101, "Moving head"}).Ok());
    return patch;
}

// For a refusal over particular channels, first and last span just the channels in conflict, not
// the whole fixture; other cases expect 0 in both.
struct PatchCase {
    const char* name;
    Fixture fixture;
    PatchProblem problem;
    int first, last;     // the channels at fault
    const char* message; // part of it
};

TEST(Patch, RefusesOverlapsAndFixturesPastTheLastChannel) {
    // The cases sit on both sides of each limit. A six-channel fixture at 95 ends on 100 and fits
    // before Spot 1; at 97 it ends on 102 and shares 101-102. Four channels from 509 end on 512,
    // while from 510 they need 513. A start of 513 is reported as a bad start, not as running past
    // the end.
    const PatchCase cases[] = {
        {"free channels", {"Par 2", 5, "RGBW"}, PatchProblem::None, 0, 0, ""},
        {"last channel", {"Dimmer 512", 512, "Dimmer"}, PatchProblem::None, 0, 0, ""},
        {"ends on the last channel", {"Par 9", 509, "RGBW"}, PatchProblem::None, 0, 0, ""},
        {"one past the last channel",
         {"Par 9", 510, "RGBW"},
         PatchProblem::PastLastChannel,
         513,
         513,
         "'Par 9' needs channels 510-513, past channel 512"},
        {"first channel 0", {"Par 0", 0, "Dimmer"}, PatchProblem::StartOutOfRange, 0, 0, "not 0"},
        {"beyond the universe", {"Far", 513, "Dimmer"}, PatchProblem::StartOutOfRange, 0, 0, "513"},
        {"overlaps the end of another",
         {"Par 2", 4, "RGB"},
         PatchProblem::Overlap,
         4,
         4,
         "'Par 2' would share channel 4 with 'Par 1'"},
        {"inside another",
         {"Wash", 102, "Dimmer"},
         PatchProblem::Overlap,
         102,
         102,
         "with 'Spot 1'"},
        {"just before another", {"Big", 95, "RGBAW+UV"}, PatchProblem::None, 0, 0, ""},
        {"covers the start of another",
         {"Big", 97, "RGBAW+UV"},
         PatchProblem::Overlap,
         101,
         102,
         "channels 101-102"},
        {"unknown type", {"X", 200, "Laser"}, PatchProblem::BadType, 0, 0, "no type 'Laser'"},
    };
    for (const PatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new patch for each case, since an accepted fixture would otherwise occupy channels in
        // the cases after it.
        Patch patch = TwoFixtures();
        PatchResult result = patch.Add(c.fixture);
        EXPECT_EQ(result.problem, c.problem);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        if (c.problem != PatchProblem::None) {
            EXPECT_EQ(result.firstChannel, c.first);
            EXPECT_EQ(result.lastChannel, c.last);
            EXPECT_EQ(patch, TwoFixtures()); // refused: nothing changed
        }
    }
}

TEST(Patch, ReplaceMovesAFixtureOverItsOwnChannels) {
    Patch patch = TwoFixtures();
    // Channels 3-6 overlap the fixture's own old 1-4, so the fixture being replaced must not count
    // as an obstacle to itself.
    EXPECT_TRUE(patch.Replace(0, {"Par 1", 3, "RGBW"}).Ok());
    // Channels 99-102 run into Spot 1 at 101. The refusal leaves the earlier move in place, hence
    // the start of 3 below.
    EXPECT_EQ(patch.Replace(0, {"Par 1", 99, "RGBW"}).problem, PatchProblem::Overlap);
    EXPECT_EQ(patch.Fixtures()[0].start, 3);
    patch.Reorder(1, 0);
    EXPECT_EQ(patch.Fixtures()[0].name, "Spot 1");
    patch.Remove(0);
    EXPECT_EQ(patch.Fixtures().size(), 1u);
}

TEST(Patch, NamesEveryPatchedChannelAndItsIntensity) {
    Patch patch = TwoFixtures();
    EXPECT_FALSE(patch.ChannelAt(5));
    auto red = patch.ChannelAt(1), panFine = patch.ChannelAt(102);
    ASSERT_TRUE(red && panFine);
    EXPECT_EQ(red->details->name, "Red");
    EXPECT_EQ(panFine->fixture, 1);
    EXPECT_EQ(panFine->channel, 1);
    EXPECT_EQ(panFine->details->name, "Pan fine");
    auto map = patch.ChannelMap();
    // The whole map and the single lookup must agree on every channel, patched or free; element
    // channel - 1 holds the channel.
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        auto one = patch.ChannelAt(channel);
        ASSERT_EQ(map[channel - 1].has_value(), one.has_value()) << channel;
        if (one) {
            EXPECT_EQ(map[channel - 1]->details, one->details) << channel;
        }
    }
    // The RGBW fixture counts all four colours as intensity, the moving head only its fifth
    // channel: 101 + 4 = 105.
    EXPECT_EQ(patch.IntensityChannels(0), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(patch.IntensityChannels(1), (std::vector<int>{105}));
}

TEST(Patch, OwnTypesAreCheckedAndKeptWhileInUse) {
    Patch patch;
    // In a channel's numbers, the second is the byte it carries and the first is the coarse
    // channel it refines, counted from 1 within the type, or 0 for a coarse channel. Pan fine is
    // thus byte 2 of channel 1.
    FixtureType spot{"Spot", {{"Pan", 0, 1, false}, {"Pan fine", 1, 2, false}, {}}};
    EXPECT_TRUE(patch.AddType(spot).Ok());
    EXPECT_EQ(patch.AddType(spot).problem, PatchProblem::BadType);
    // RGB is already a built-in type, so its name cannot be taken again.
    EXPECT_EQ(patch.AddType({"RGB", {{"Red", 0, 1, true}}}).problem, PatchProblem::BadType);
    ASSERT_TRUE(patch.Add({"Spot A", 10, "Spot"}).Ok());
    EXPECT_EQ(patch.RemoveType("Spot").problem, PatchProblem::TypeInUse);
    patch.Remove(0);
    EXPECT_TRUE(patch.RemoveType("Spot").Ok());

    const std::pair<FixtureType, const char*> malformed[] = {
        {{"", {{"Dimmer", 0, 1, true}}}, "needs a name"},
        {{"Empty", {}}, "no channels"},
        {{"Fine first", {{"Pan fine", 2, 2, false}, {"Pan", 0, 1, false}}}, "channel 1"},
        {{"Fine of fine", {{"A", 0, 1, false}, {"B", 1, 2, false}, {"C", 2, 2, false}}},
         "channel 2 is not a coarse channel"},
        {{"Byte 3 alone", {{"A", 0, 1, false}, {"A 3", 1, 3, false}}}, "byte 3 needs byte 2"},
        {{"Twice", {{"A", 0, 1, false}, {"A f", 1, 2, false}, {"A g", 1, 2, false}}},
         "byte 2 twice"},
    };
    for (const auto& [type, message] : malformed)
        EXPECT_NE(FixtureTypeProblem(type).find(message), std::string::npos)
            << type.name << ": " << FixtureTypeProblem(type);
    for (const FixtureType& builtIn : BuiltInFixtureTypes())
        EXPECT_EQ(FixtureTypeProblem(builtIn), "") << builtIn.name;
}

TEST(Patch, PutsATypesFineChannelsIntoTheTableInOneGo) {
    Patch patch = TwoFixtures();
    ASSERT_TRUE(patch.Add({"Spot 2", 200, "Moving head"}).Ok());
    Mask16Table table{};
    // An entry gives the distance to the fine channel: 10 + 2 = 12. The fine channel's own entry
    // holds the marker.
    table[9] = 2; // channel 10's fine channel is 12; kept
    table[11] = kFineMarker;
    Mask16Table result = WithFineChannels(patch, "Moving head", table);
    for (int channel : {101, 103, 200, 202})
        EXPECT_EQ(result[channel - 1], 1) << channel;
    for (int channel : {102, 104, 201, 203, 12})
        EXPECT_EQ(result[channel - 1], kFineMarker) << channel;
    EXPECT_EQ(result[9], 2);
    // Two moving heads with two coarse and two fine channels each make eight changed entries; more
    // would mean that unrelated channels were touched.
    int changed = 0;
    for (int i = 0; i < kChannelCount; ++i)
        changed += result[i] != table[i];
    EXPECT_EQ(changed, 8);
    // A type without fine channels changes nothing.
    EXPECT_EQ(WithFineChannels(patch, "RGBW", table), table);
}

} // namespace
