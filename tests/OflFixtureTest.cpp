/*
 * Reads fixture definitions in the Open Fixture Library's JSON format and checks the slots that a
 * chosen mode resolves to. Read or ReadOflFile loads a definition, ReadMode then expands one mode
 * into slots, and FixtureTypeFromOfl turns those into a type for the patch. Describe condenses a
 * slot into a short string so that whole modes can be compared as lists. Good definitions mostly
 * come from data files, while broken ones are built in memory from a few shared channel snippets.
 */
#include "OflFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using nlohmann::ordered_json;

// RV_TEST_DATA_DIR has to be defined by the build as a string literal.
std::string DataFile(const std::string& name) {
    return std::string(RV_TEST_DATA_DIR) + "/ofl/" + name;
}

// A slot in short: "2 Pan fine=Pan fine <1.2" is a fine byte 2 of slot 1,
// "3 Tilt=Tilt 16" a 16-bit coarse channel (key=name), "4 -" unused,
// "@1" a switching channel's trigger, "*" an intensity channel.
std::string Describe(const OflSlot& slot) {
    std::string text = std::to_string(slot.slot) + " ";
    // An unused slot has no key, so this return must come before the key is dereferenced. The slot
    // number is still printed, because unused slots take up a channel.
    if (!slot.key)
        return text + "-";
    text += *slot.key + "=" + slot.name;
    // A fine slot shows the slot of its coarse channel and its byte number, a coarse slot its
    // width in bits. "2 Pan fine=Pan fine <1.2" is therefore byte 2 of the channel in slot 1.
    text += slot.IsFine() ? " <" + std::to_string(slot.fineOf) + "." + std::to_string(slot.byte)
                          : " " + std::to_string(slot.resolution);
    if (slot.switchedBy)
        text += " @" + std::to_string(slot.switchedBy);
    if (slot.intensity)
        text += " *";
    return text;
}

std::vector<std::string> Describe(const OflMode& mode) {
    std::vector<std::string> slots;
    for (const OflSlot& slot : mode.slots)
        slots.push_back(Describe(slot));
    return slots;
}

struct ModeCase {
    const char* file;
    const char* mode;
    std::vector<std::string> slots;
};

// A channel's width follows from the fine aliases the mode really lists: Pan has 8 bits in
// "Standard" and 16 in "ext", where slot 2 holds its fine byte. The fine byte need not be next to
// its coarse channel; in "Fine at the end" slot 5 refines slot 1.
TEST(OflFixture, ReadsEverySlotOfTheChosenMode) {
    // Per pixel order finishes one pixel before the next, with x running fastest: (1, 1), (2, 1),
    // (1, 2), (2, 2). Alphabetical order gives (1, 2) before (2, 1). Per channel order lists Red
    // for the four pixels, then Green, then the fine bytes, so slot 9 refines slot 5 and slot 12
    // refines slot 8. With a Master present the pixel colours are not intensity channels; without
    // it they are.
    const ModeCase cases[] = {
        {"dimmer.json", "8-bit", {"1 Dimmer=Dimmer 8 *"}},
        {"dimmer.json", "16", {"1 Dimmer=Dimmer 16 *", "2 Dimmer fine=Dimmer fine <1.2"}},
        // Colours light a par without a dimmer; with one, only the dimmer does.
        {"rgbw-par.json",
         "4ch",
         {"1 Red=Red 8 *", "2 Green=Green 8 *", "3 Blue=Blue 8 *", "4 White=Cool white 8 *"}},
        {"rgbw-par.json",
         "6-channel",
         {"1 Dimmer=Dimmer 8 *", "2 Red=Red 8", "3 Green=Green 8", "4 Blue=Blue 8",
          "5 White=Cool white 8", "6 Strobe=Strobe 8"}},
        // Fine aliases the mode does not list leave the coarse channel 8-bit;
        // dmxValueResolution does not change the 24 bits of Focus.
        {"moving-head.json",
         "Standard",
         {"1 Pan=Pan 8", "2 Tilt=Tilt 8", "3 Dimmer=Dimmer 8 *", "4 Color=Color 8"}},
        {"moving-head.json",
         "ext",
         {"1 Pan=Pan 16", "2 Pan fine=Pan fine <1.2", "3 Tilt=Tilt 16",
          "4 Tilt fine=Tilt fine <3.2", "5 Speed=Pan/Tilt speed 8", "6 Dimmer=Dimmer 8 *",
          "7 Shutter=Shutter 8", "8 Color=Color 8", "9 -", "10 Focus=Focus 24",
          "11 Focus fine=Focus fine <10.2", "12 Focus fine^2=Focus fine^2 <10.3"}},
        {"moving-head.json",
         "Fine at the end",
         {"1 Pan=Pan 16", "2 Tilt=Tilt 16", "3 Dimmer=Dimmer 8 *", "4 Tilt fine=Tilt fine <2.2",
          "5 Pan fine=Pan fine <1.2"}},
        // "60%" is 153: the second capability's targets.
        {"switching.json",
         "Trigger first",
         {"1 Function=Function 8", "2 Effect=Effect program 8 @1", "3 Macro=Macro 8 @1"}},
        {"switching.json",
         "Trigger last",
         {"1 Effect=Effect program 8 @2", "2 Function=Function 8"}},
        // A fine byte counts its coarse channel reached through a switch.
        {"switching.json",
         "Switched coarse",
         {"1 Lamp=Lamp 8", "2 Pan=Pan 16 @1", "3 Pan fine=Pan fine <2.2"}},
        {"matrix.json",
         "Per pixel",
         {"1 Master=Master 8 *", "2 Red (1, 1)=Red (1, 1) 8", "3 -", "4 Red (2, 1)=Red (2, 1) 8",
          "5 -", "6 Red (1, 2)=Red (1, 2) 8", "7 -", "8 Red (2, 2)=Red (2, 2) 8", "9 -"}},
        {"matrix.json",
         "Per channel",
         {"1 Red (1, 1)=Red (1, 1) 8 *", "2 Red (1, 2)=Red (1, 2) 8 *",
          "3 Red (2, 1)=Red (2, 1) 8 *", "4 Red (2, 2)=Red (2, 2) 8 *",
          "5 Green (1, 1)=Green of (1, 1) 16 *", "6 Green (1, 2)=Green of (1, 2) 16 *",
          "7 Green (2, 1)=Green of (2, 1) 16 *", "8 Green (2, 2)=Green of (2, 2) 16 *",
          "9 Green (1, 1) fine=Green (1, 1) fine <5.2",
          "10 Green (1, 2) fine=Green (1, 2) fine <6.2",
          "11 Green (2, 1) fine=Green (2, 1) fine <7.2",
          "12 Green (2, 2) fine=Green (2, 2) fine <8.2"}},
        {"matrix.json",
         "Alphabetical",
         {"1 Red (1, 1)=Red (1, 1) 8 *", "2 Red (1, 2)=Red (1, 2) 8 *",
          "3 Red (2, 1)=Red (2, 1) 8 *", "4 Red (2, 2)=Red (2, 2) 8 *"}},
        {"matrix.json",
         "Groups",
         {"1 Red Top=Red Top 8 *", "2 Red Left=Red Left 8 *",
          "3 Red Everything=Red Everything 8 *"}},
        {"matrix.json",
         "Listed",
         {"1 Red (2, 2)=Red (2, 2) 8 *", "2 Green (1, 2)=Green of (1, 2) 8 *",
          "3 Green Top=Green of Top 8 *"}},
    };
    for (const ModeCase& c : cases) {
        // Adds file and mode to a failure message, which the shared assertions below could not
        // tell apart.
        SCOPED_TRACE(std::string(c.file) + " " + c.mode);
        OflDefinition definition;
        std::string error;
        ASSERT_TRUE(ReadOflFile(DataFile(c.file), definition, error)) << error;
        OflMode mode;
        // The mode may be given by either of its names: the table asks for "ext", the next test
        // for "Extended", and both reach the same slots.
        ASSERT_TRUE(definition.ReadMode(c.mode, mode, error)) << error;
        EXPECT_EQ(Describe(mode), c.slots);
    }
}

TEST(OflFixture, ListsModesInOrderAndBecomesAPatchType) {
    OflDefinition definition;
    std::string error;
    ASSERT_TRUE(ReadOflFile(DataFile("moving-head.json"), definition, error)) << error;
    EXPECT_EQ(definition.FixtureName(), "Test Spot 250");
    EXPECT_EQ(definition.ModeNames(),
              (std::vector<std::string>{"Standard", "Extended", "Fine at the end"}));
    OflMode mode;
    ASSERT_TRUE(definition.ReadMode("Extended", mode, error)) << error;
    FixtureType type = FixtureTypeFromOfl("Spot (Extended)", mode);
    // An empty string means the patch finds nothing wrong with the imported type.
    EXPECT_EQ(FixtureTypeProblem(type), "");
    // Fatal, because the checks below index channels up to 11.
    ASSERT_EQ(type.Footprint(), 12);
    // The vector index counts from 0 but fineOf counts from 1: channels[1] is slot 2, and its
    // fineOf 1 means slot 1, not channels[1] itself.
    EXPECT_EQ(type.channels[1], (FixtureChannel{"Pan fine", 1, 2, false}));
    EXPECT_EQ(type.channels[5], (FixtureChannel{"Dimmer", 0, 1, true}));
    // Slot 9 is unused. It stays as a default channel, since leaving it out would shift Focus and
    // its fine bytes.
    EXPECT_EQ(type.channels[8], FixtureChannel{});
    EXPECT_EQ(type.channels[11], (FixtureChannel{"Focus fine^2", 10, 3, false}));
}

// A definition the importer may get, checked against what a mode needs.
ordered_json Definition(ordered_json channels, ordered_json modeChannels) {
    return {{"name", "Bad"},
            {"availableChannels", std::move(channels)},
            {"modes", {{{"name", "Only"}, {"channels", std::move(modeChannels)}}}}};
}

const ordered_json kIntensity = {{"capability", {{"type", "Intensity"}}}};
// Two aliases make Pan a 24-bit channel: "Pan fine" is byte 2 and "Pan fine^2" byte 3.
const ordered_json kFine = {{"fineChannelAliases", {"Pan fine", "Pan fine^2"}},
                            {"capability", {{"type", "Pan"}}}};
// A switching channel. Its default value selects the capability whose targets apply: 120 lies in
// 100 to 149, so "Alias" stands for "Dim".
const ordered_json kTrigger = {
    {"defaultValue", 120},
    {"capabilities",
     {{{"dmxRange", {0, 99}}, {"switchChannels", {{"Alias", "Dim"}}}},
      {{"dmxRange", {100, 149}}, {"switchChannels", {{"Alias", "Dim"}}}}}}};

// The document goes through Read and then ReadMode, and the message has to contain the text in
// named, which is either a key in quotes or a path into the document.
struct BadCase {
    const char* name;
    ordered_json document;
    const char* named; // in the message
};

TEST(OflFixture, RefusesBrokenDefinitionsNamingThePlace) {
    ordered_json outOfRange = kTrigger;
    // The ranges end at 149, so 200 selects no capability and the alias has no target.
    outOfRange["defaultValue"] = 200;
    ordered_json panel = Definition({{"Dim", kIntensity}}, {"Dim"});
    // 4096 x 2 x 1 makes 8192 pixels, more than the reader accepts.
    panel["matrix"] = {{"pixelCount", {4096, 2, 1}}};
    // For pixel 1 the template would produce "Red 1" together with "Red 1 fine". An available
    // channel of the same name replaces it and has no fine alias, so the mode asks for a key that
    // no longer exists.
    ordered_json overridden = Definition({{"Red 1", kIntensity}}, {"Red 1", "Red 1 fine"});
    overridden["matrix"] = {{"pixelCount", {2, 1, 1}}};
    overridden["templateChannels"] = {{"Red $pixelKey",
                                       {{"fineChannelAliases", {"Red $pixelKey fine"}},
                                        {"capability", {{"type", "Intensity"}}}}}};
    // Puts one group definition, called G, into a 2 x 2 matrix, so each bad group differs from the
    // others in that part alone. The mode itself is valid and uses no group, which means groups
    // are checked even when nothing refers to them.
    auto grouped = [](ordered_json group) {
        ordered_json document = Definition({{"Dim", kIntensity}}, {"Dim"});
        document["matrix"] = {{"pixelCount", {2, 2, 1}},
                              {"pixelGroups", {{"G", std::move(group)}}}};
        return document;
    };
    ordered_json percent = kTrigger;
    // A percentage is a string, unlike the plain number in kTrigger, and has to stay within 100.
    percent["defaultValue"] = "150%";
    // The rest of this definition is valid, so the refusal can only come from the major version 11
    // in its schema address.
    ordered_json schema11 = Definition({{"Dim", kIntensity}}, {"Dim"});
    schema11["$schema"] = "https://raw.githubusercontent.com/OpenLightingProject/"
                          "open-fixture-library/schema-11.3.0/schemas/fixture.json";
    // Order in a mode matters. A fine byte must follow its coarse channel, and byte 3 needs byte
    // 2: {"Pan", "Pan fine^2"} is refused with "Pan fine", the missing one, in the message. An
    // alias needs its trigger in the same mode, so {"Dim", "Alias"} is refused for lack of "Mode".
    const BadCase cases[] = {
        {"unknown key", Definition({{"Dim", kIntensity}}, {"Dim", "Strobe"}), "'Strobe'"},
        {"fine before its coarse", Definition({{"Pan", kFine}}, {"Pan fine", "Pan"}), "'Pan fine'"},
        {"fine without its coarse", Definition({{"Pan", kFine}}, {"Pan fine"}), "'Pan'"},
        {"24-bit byte without the 16-bit one", Definition({{"Pan", kFine}}, {"Pan", "Pan fine^2"}),
         "'Pan fine'"},
        {"switching alias without its trigger",
         Definition({{"Dim", kIntensity}, {"Mode", kTrigger}}, {"Dim", "Alias"}), "'Mode'"},
        {"default value in no range",
         Definition({{"Dim", kIntensity}, {"Mode", outOfRange}}, {"Mode", "Alias"}),
         "availableChannels.Mode.defaultValue"},
        {"switch to an unknown channel",
         Definition({{"Mode",
                      {{"defaultValue", 0},
                       {"capabilities",
                        {{{"dmxRange", {0, 255}}, {"switchChannels", {{"A", "Nope"}}}}}}}}},
                    {"Mode", "A"}),
         "'Nope'"},
        {"a number for a key", Definition({{"Dim", kIntensity}}, {"Dim", 7}), "channels[1]"},
        {"insert without a matrix",
         Definition({{"Dim", kIntensity}}, {{{"insert", "matrixChannels"},
                                             {"repeatFor", "eachPixelABC"},
                                             {"channelOrder", "perPixel"},
                                             {"templateChannels", {"Red $pixelKey"}}}}),
         "repeatFor"},
        {"insert with an unknown order",
         Definition({{"Dim", kIntensity}}, {{{"insert", "matrixChannels"},
                                             {"repeatFor", {"1"}},
                                             {"channelOrder", "sideways"},
                                             {"templateChannels", {"Red $pixelKey"}}}}),
         "channelOrder"},
        {"too many pixels", panel, "matrix.pixelCount"},
        {"bad position constraint", grouped({{"x", {"3m"}}}), "matrix.pixelGroups.G.x[0]"},
        {"bad name pattern", grouped({{"name", {"("}}}), "matrix.pixelGroups.G.name[0]"},
        {"bad group", grouped("some"), "matrix.pixelGroups.G"},
        {"percentage over 100", Definition({{"Mode", percent}}, {"Mode"}), "Mode.defaultValue"},
        {"fine alias of a template an available channel replaced", overridden, "'Red 1 fine'"},
        {"another major version", schema11, "$schema"},
        {"no modes", {{"name", "Bad"}, {"availableChannels", {{"Dim", kIntensity}}}}, "modes"},
        {"not an object", ordered_json::array(), "definition"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        OflDefinition definition;
        std::string error;
        OflMode mode;
        // Some faults show when the document is read and others when the mode is expanded. Read
        // has to come first, and the short circuit keeps its message from being overwritten once
        // it has failed.
        bool read = definition.Read(c.document, error) && definition.ReadMode("Only", mode, error);
        EXPECT_FALSE(read);
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

// Three named pixels and a gap lie in one row. By position they come as p10, p2, p1. The
// alphabetical order compares the numbers inside the keys, giving p1, p2, p10, where a plain
// string comparison would put p10 before p2. The null entry is a gap in the matrix and produces no
// slot in either mode.
TEST(OflFixture, PixelKeysSortNaturallyAndByPosition) {
    ordered_json document = {{"name", "Bar"},
                             {"matrix", {{"pixelKeys", {{{"p10", "p2", nullptr, "p1"}}}}}},
                             {"templateChannels", {{"Dim $pixelKey", kIntensity}}},
                             {"modes",
                              {{{"name", "ABC"},
                                {"channels",
                                 {{{"insert", "matrixChannels"},
                                   {"repeatFor", "eachPixelABC"},
                                   {"channelOrder", "perPixel"},
                                   {"templateChannels", {"Dim $pixelKey"}}}}}},
                               {{"name", "XYZ"},
                                {"channels",
                                 {{{"insert", "matrixChannels"},
                                   {"repeatFor", "eachPixelXYZ"},
                                   {"channelOrder", "perPixel"},
                                   {"templateChannels", {"Dim $pixelKey"}}}}}}}}};
    OflDefinition definition;
    std::string error;
    ASSERT_TRUE(definition.Read(document, error)) << error;
    for (auto [name, expected] :
         {std::pair{"ABC", std::vector<std::string>{"Dim p1", "Dim p2", "Dim p10"}},
          std::pair{"XYZ", std::vector<std::string>{"Dim p10", "Dim p2", "Dim p1"}}}) {
        OflMode mode;
        ASSERT_TRUE(definition.ReadMode(name, mode, error)) << error;
        std::vector<std::string> keys;
        for (const OflSlot& slot : mode.slots)
            keys.push_back(*slot.key);
        EXPECT_EQ(keys, expected) << name;
    }
}

TEST(OflFixture, UnreadableFilesAreRefused) {
    OflDefinition definition;
    std::string error;
    EXPECT_FALSE(ReadOflFile(DataFile("missing.json"), definition, error));
    EXPECT_NE(error.find("missing.json"), std::string::npos);
    // An empty list of modes is refused as well, not just a missing one.
    EXPECT_FALSE(definition.Read(ordered_json::parse(R"({"name": "X", "modes": []})"), error));
    EXPECT_NE(error.find("modes"), std::string::npos) << error;
    OflMode mode;
    // After the failed reads there is no mode to find, so this call must report failure rather
    // than hand back an empty mode.
    EXPECT_FALSE(definition.ReadMode("Anything", mode, error));
}

} // namespace
