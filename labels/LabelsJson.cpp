/*
 * Turns a show's labels into JSON and back, with the same keys and the same user-visible numbers
 * in both directions. Writing skips whatever is empty. Reading goes through small helpers that
 * check one value each and carry the path of the key along, so that a failure can name its place.
 * They fail by throwing BadLabels, which LabelsFromJson catches and turns into a message. Types
 * have to be read before fixtures, since a fixture refers to its type by name.
 */
#include "LabelsJson.h"

#include <stdexcept>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// An unnamed channel is written as null, which ReadChannel turns back into a default channel; its
// place in the array keeps the numbers of the channels after it right.
ordered_json TypeToJson(const FixtureType& type) {
    ordered_json channels = ordered_json::array();
    for (const FixtureChannel& channel : type.channels) {
        if (channel.name.empty()) {
            channels.push_back(nullptr);
            continue;
        }
        ordered_json entry = {{"name", channel.name}};
        // fineOf and byte go out together: ReadChannel demands byte beside fineOf and refuses it
        // alone.
        if (channel.IsFine()) {
            entry["fineOf"] = channel.fineOf;
            entry["byte"] = channel.byte;
        }
        if (channel.intensity)
            entry["intensity"] = true;
        channels.push_back(std::move(entry));
    }
    return {{"name", type.name}, {"channels", std::move(channels)}};
}

// cueList and the slots of the notes count from 0 here and from 1 in the file: cuelist 0 with a
// note at slot 4 is written as cuelist 1, step 5.
ordered_json CueListToJson(const ShowLabels& labels, int cueList) {
    ordered_json entry = {{"cuelist", cueList + 1}};
    if (!labels.CueListName(cueList).empty())
        entry["name"] = labels.CueListName(cueList);
    if (!labels.StepNotes(cueList).empty()) {
        ordered_json notes = ordered_json::array();
        for (const auto& [slot, note] : labels.StepNotes(cueList))
            notes.push_back({{"step", slot + 1}, {"note", note}});
        entry["notes"] = std::move(notes);
    }
    return entry;
}

// Thrown by Fail and caught in LabelsFromJson; it does not leave this module.
struct BadLabels : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& key, const std::string& what) {
    throw BadLabels(key + ": " + what);
}

// Also refuses anything that is not an object, so callers can go on to look up members. A misspelt
// key is an error rather than silently ignored.
void CheckKeys(const json& object, const std::string& key,
               std::initializer_list<const char*> known) {
    if (!object.is_object())
        Fail(key, "expected an object");
    for (const auto& item : object.items()) {
        bool isKnown = false;
        for (const char* name : known)
            isKnown = isKnown || item.key() == name;
        if (!isKnown)
            Fail(key + "." + item.key(), "unknown key");
    }
}

// The check has to come first: indexing a const JSON object with a key it lacks is undefined. The
// result refers into object and lives as long as it does.
const json& Required(const json& object, const std::string& key, const char* name) {
    if (!object.contains(name))
        Fail(key + "." + name, "missing");
    return object[name];
}

std::string ReadString(const json& value, const std::string& key) {
    if (!value.is_string())
        Fail(key, "expected a string");
    return value.get<std::string>();
}

// Takes integers only, so 3.0 is refused like a string. high must not be negative, since it is
// compared as unsigned.
int ReadNumber(const json& value, const std::string& key, int low, int high) {
    // A value stored as unsigned is compared with high before it is converted, because one above
    // the signed 64-bit range would come out negative or otherwise wrong.
    bool fits = value.is_number_integer() &&
                (!value.is_number_unsigned() || value.get<std::uint64_t>() <= std::uint64_t(high));
    // Whatever did not fit becomes low - 1, so the one range test below refuses it: with low 1, a
    // string counts as 0.
    std::int64_t number = fits ? value.get<std::int64_t>() : std::int64_t(low) - 1;
    if (number < low || number > high)
        Fail(key,
             "expected an integer from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int>(number);
}

const json& ReadArray(const json& value, const std::string& key) {
    if (!value.is_array())
        Fail(key, "expected an array");
    return value;
}

// A null gives the default channel: no name, coarse, byte 1. That is the unused slot TypeToJson
// writes as null.
FixtureChannel ReadChannel(const json& value, const std::string& key) {
    FixtureChannel channel;
    if (value.is_null())
        return channel;
    CheckKeys(value, key, {"name", "fineOf", "byte", "intensity"});
    channel.name = ReadString(Required(value, key, "name"), key + ".name");
    // An empty name would read as an unused slot, which has a spelling of its own.
    if (channel.name.empty())
        Fail(key + ".name", "a channel needs a name; null marks an unused slot");
    if (value.contains("fineOf")) {
        // Only the range is checked here; whether the number suits the type is left to
        // Patch::AddType, which sees all its channels.
        channel.fineOf = ReadNumber(value["fineOf"], key + ".fineOf", 1, kChannelCount);
        channel.byte = ReadNumber(Required(value, key, "byte"), key + ".byte", 2, 3);
    } else if (value.contains("byte")) {
        Fail(key + ".byte", "only a fine channel has a byte");
    }
    if (value.contains("intensity")) {
        if (!value["intensity"].is_boolean())
            Fail(key + ".intensity", "expected true or false");
        channel.intensity = value["intensity"].get<bool>();
    }
    return channel;
}

void ReadTypes(const json& array, const std::string& key, Patch& patch) {
    ReadArray(array, key);
    for (std::size_t i = 0; i < array.size(); ++i) {
        std::string typeKey = key + "[" + std::to_string(i) + "]";
        const json& object = array[i];
        CheckKeys(object, typeKey, {"name", "channels"});
        FixtureType type;
        type.name = ReadString(Required(object, typeKey, "name"), typeKey + ".name");
        const json& channels =
            ReadArray(Required(object, typeKey, "channels"), typeKey + ".channels");
        for (std::size_t k = 0; k < channels.size(); ++k)
            type.channels.push_back(
                ReadChannel(channels[k], typeKey + ".channels[" + std::to_string(k) + "]"));
        // The patch has the last word on a type, and its message is reported under the type's key,
        // such as "labels.types[0]".
        PatchResult added = patch.AddType(type);
        if (!added.Ok())
            Fail(typeKey, added.message);
    }
}

// The type is passed on as a name, so the patch must already hold the types of the same document.
void ReadFixtures(const json& array, const std::string& key, Patch& patch) {
    ReadArray(array, key);
    for (std::size_t i = 0; i < array.size(); ++i) {
        std::string fixtureKey = key + "[" + std::to_string(i) + "]";
        const json& object = array[i];
        CheckKeys(object, fixtureKey, {"name", "start", "type"});
        Fixture fixture;
        fixture.name = ReadString(Required(object, fixtureKey, "name"), fixtureKey + ".name");
        fixture.start = ReadNumber(Required(object, fixtureKey, "start"), fixtureKey + ".start", 1,
                                   kChannelCount);
        fixture.type = ReadString(Required(object, fixtureKey, "type"), fixtureKey + ".type");
        PatchResult added = patch.Add(fixture);
        if (!added.Ok())
            Fail(fixtureKey, added.message);
    }
}

// Entries may come in any order and leave out name or notes. A cuelist or step listed twice is not
// refused; its label is simply set again.
void ReadCueLists(const json& array, const std::string& key, ShowLabels& labels) {
    ReadArray(array, key);
    for (std::size_t i = 0; i < array.size(); ++i) {
        std::string entryKey = key + "[" + std::to_string(i) + "]";
        const json& object = array[i];
        CheckKeys(object, entryKey, {"cuelist", "name", "notes"});
        // From the file's 1-based number to the 0-based index ShowLabels takes; steps below are
        // converted the same way.
        int cueList = ReadNumber(Required(object, entryKey, "cuelist"), entryKey + ".cuelist", 1,
                                 kCueListCount) -
                      1;
        if (object.contains("name"))
            labels.SetCueListName(cueList, ReadString(object["name"], entryKey + ".name"));
        if (!object.contains("notes"))
            continue;
        const json& notes = ReadArray(object["notes"], entryKey + ".notes");
        for (std::size_t k = 0; k < notes.size(); ++k) {
            std::string noteKey = entryKey + ".notes[" + std::to_string(k) + "]";
            CheckKeys(notes[k], noteKey, {"step", "note"});
            int slot =
                ReadNumber(Required(notes[k], noteKey, "step"), noteKey + ".step", 1, kSlotCount) -
                1;
            labels.SetStepNote(cueList, slot,
                               ReadString(Required(notes[k], noteKey, "note"), noteKey + ".note"));
        }
    }
}

} // namespace

// The result keeps its keys in the order they are added: types, fixtures, cuelists. Only the
// patch's own types are written, not the built-in ones.
ordered_json LabelsToJson(const ShowLabels& labels) {
    ordered_json object = ordered_json::object();
    const Patch& patch = labels.m_patch;
    if (!patch.OwnTypes().empty()) {
        ordered_json types = ordered_json::array();
        for (const FixtureType& type : patch.OwnTypes())
            types.push_back(TypeToJson(type));
        object["types"] = std::move(types);
    }
    if (!patch.Fixtures().empty()) {
        ordered_json fixtures = ordered_json::array();
        for (const Fixture& fixture : patch.Fixtures())
            fixtures.push_back(
                {{"name", fixture.name}, {"start", fixture.start}, {"type", fixture.type}});
        object["fixtures"] = std::move(fixtures);
    }
    ordered_json cueLists = ordered_json::array();
    // A cuelist is written if it has a name or at least one note, so its entry says more than its
    // number.
    for (int c = 0; c < kCueListCount; ++c)
        if (!labels.CueListName(c).empty() || !labels.StepNotes(c).empty())
            cueLists.push_back(CueListToJson(labels, c));
    if (!cueLists.empty())
        object["cuelists"] = std::move(cueLists);
    return object;
}

// labels is filled as the document is read and is not rolled back, so after a failure it may hold
// the types and fixtures accepted before the bad key.
bool LabelsFromJson(const json& object, const std::string& keyPrefix, ShowLabels& labels,
                    std::string& error) {
    try {
        CheckKeys(object, keyPrefix, {"types", "fixtures", "cuelists"});
        // Types first: the fixtures name them.
        if (object.contains("types"))
            ReadTypes(object["types"], keyPrefix + ".types", labels.m_patch);
        if (object.contains("fixtures"))
            ReadFixtures(object["fixtures"], keyPrefix + ".fixtures", labels.m_patch);
        if (object.contains("cuelists"))
            ReadCueLists(object["cuelists"], keyPrefix + ".cuelists", labels);
        return true;
    } catch (const BadLabels& bad) {
        error = bad.what();
        return false;
    } catch (const json::exception& bad) {
        error = keyPrefix + ": " + bad.what();
        return false;
    }
}
