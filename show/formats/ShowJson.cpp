/*
 * Turns a Show and its labels into indented JSON text and reads such text back. Writing builds an
 * ordered document from the show, lays it out with WriteIndented and hands the finished text to an
 * atomic file write. Reading text has two stages: DepthLimitedParser builds the library's value
 * while tracking the key path for error reports, then ApplyShowJson checks that value key by key
 * and stores it in the show. Inside the second stage a failure travels as a BadDocument exception,
 * which the functions callers use turn into false and an error text.
 */
#include "ShowJson.h"

#include "AtomicFile.h"
#include "LabelsJson.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Ties a JSON key to a byte-sized member of DeviceSettings. SettingsToJson and ReadSettings both
// walk the table built from these, so a row added there is written and accepted alike, with the
// range 0..255.
struct OptionField {
    const char* name;
    std::uint8_t DeviceSettings::*field;
};

// Document order; maskPresent is not here, the "mask" key decides it.
constexpr OptionField kOptionFields[] = {
    {"mergeMode", &DeviceSettings::mergeMode},
    {"storeDisable", &DeviceSettings::storeDisable},
    {"startup", &DeviceSettings::startup},
    {"operationMode", &DeviceSettings::operationMode},
    {"fadeTable", &DeviceSettings::fadeTable},
    {"operatingMode", &DeviceSettings::operatingMode},
    {"reserved6", &DeviceSettings::reserved6},
    {"intensityMasterMode", &DeviceSettings::intensityMasterMode},
    {"upDownPlayback", &DeviceSettings::upDownPlayback},
    {"masterEnable", &DeviceSettings::masterEnable},
    {"offKey", &DeviceSettings::offKey},
    {"upKey", &DeviceSettings::upKey},
    {"downKey", &DeviceSettings::downKey},
    {"storeKey", &DeviceSettings::storeKey},
    {"flashButtonsEnabled", &DeviceSettings::flashButtonsEnabled},
};

// The three special times become words; any other value, a negative one included, goes out as a
// plain number. ReadTime is the inverse, so a word changed here must change there too.
ordered_json TimeToJson(StepTime t) {
    switch (t) {
    case kNoTime:
        return "-";
    case kStopTime:
        return "STOP";
    case kOffTime:
        return "OFF";
    default:
        return t;
    }
}

// Widening each element to a signed 64-bit integer lets one template serve the byte levels, the
// signed mask16 entries and the wider settings arrays.
template <typename Array> ordered_json ArrayToJson(const Array& values) {
    ordered_json array = ordered_json::array();
    for (auto value : values)
        array.push_back(static_cast<std::int64_t>(value));
    return array;
}

// The two arrays and switchModeBits do not fit the byte table, so they are written by hand here
// and have their own branches in ReadSettings. ordered_json keeps the keys in the order they are
// added.
ordered_json SettingsToJson(const DeviceSettings& settings) {
    ordered_json object = ordered_json::object();
    for (const OptionField& option : kOptionFields)
        object[option.name] = settings.*option.field;
    object["groups"] = ArrayToJson(settings.groups);
    object["switchTimes"] = ArrayToJson(settings.switchTimes);
    object["switchModeBits"] = settings.switchModeBits;
    return object;
}

// ReadStep demands exactly these three keys, so a key added here has to be accepted there as well.
ordered_json StepToJson(const CueStep& step) {
    return {{"fade", TimeToJson(step.fade)},
            {"duration", TimeToJson(step.duration)},
            {"levels", ArrayToJson(step.levels)}};
}

// Slots 0 up to the last one that is not plainly free; free slots before it
// are listed as they are, so the document keeps every slot's position.
ordered_json CueListToJson(const CueSlots& cueList) {
    // Counting down from the end trims only the trailing free slots. With slots 0 and 2 in use,
    // end stops at 3 and slot 1 is written as a free step; a cuelist with every slot free becomes
    // an empty array.
    int end = kSlotCount;
    while (end > 0 && CueSlots::IsFreeStep(cueList.Step(end - 1)))
        --end;
    ordered_json steps = ordered_json::array();
    for (int slot = 0; slot < end; ++slot)
        steps.push_back(StepToJson(cueList.Step(slot)));
    return steps;
}

// Reading: every failure throws a BadDocument naming the key.
struct BadDocument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The words a user counts in for each indexed key: cuelist 1 is
// cuelists[0], and the steps of a cuelist are its unnamed entries.
const char* IndexWord(const std::string& name) {
    // A key missing from this table yields null, which makes DescribeJsonPlace give up on the
    // whole path and leaves the raw key to stand alone in the message.
    static const std::pair<const char*, const char*> kWords[] = {
        {"cuelists", "cuelist"}, {"steps", "step"},
        {"levels", "channel"},   {"preheat", "channel"},
        {"mask", "channel"},     {"mask16", "channel"},
        {"groups", "group"},     {"switchTimes", "switch time"}};
    for (const auto& [key, word] : kWords)
        if (name == key)
            return word;
    return nullptr;
}

// Unlike in IndexWord, null here only means the name adds no word of its own. "levels" is left to
// its index, while "preheat" has a word in both tables, so "preheat[4]" reads "preheat, channel
// 5".
const char* NameWord(const std::string& name) {
    static const std::pair<const char*, const char*> kWords[] = {{"fade", "crossfade"},
                                                                 {"duration", "duration"},
                                                                 {"preheat", "preheat"},
                                                                 {"mask", "mask"},
                                                                 {"mask16", "16-bit mask"}};
    for (const auto& [key, word] : kWords)
        if (name == key)
            return word;
    return nullptr;
}

} // namespace

// Walks the key path from left to right, taking either a name or a bracketed index on each pass.
// "cuelists[0][2].levels[5]" becomes "cuelist 1, step 3, channel 6": indexes count from 0, the
// wording from 1. An empty result tells the caller to use the raw key.
std::string DescribeJsonPlace(const std::string& key) {
    std::string place, name;
    bool counted = false;
    auto add = [&place](const std::string& part) { place += (place.empty() ? "" : ", ") + part; };
    for (std::size_t at = 0; at < key.size();) {
        if (key[at] != '[') {
            // The comparison adds 1 when a dot leads the name and 0 otherwise. The last name has
            // no delimiter after it, so min turns npos into the end of the key.
            at += key[at] == '.';
            std::size_t end = std::min(key.find_first_of(".[", at), key.size());
            name = key.substr(at, end - at);
            if (const char* word = NameWord(name))
                add(word);
            at = end;
            continue;
        }
        std::size_t end = key.find(']', at);
        // A missing closing bracket leaves digits empty, which is refused below before end is used
        // to move on.
        std::string digits = key.substr(at + 1, end == std::string::npos ? 0 : end - at - 1);
        // A second index straight after a cuelist's counts that cuelist's steps.
        const char* word = name.empty() && counted ? "step" : IndexWord(name);
        // At most nine digits keeps std::stol and the added 1 within a 32-bit long.
        if (!word || digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return "";
        add(std::string(word) + " " + std::to_string(std::stol(digits) + 1));
        counted = true;
        // The emptied name marks that an index has just been read; that is how a second bracket
        // directly behind it gets recognised as a step.
        name.clear();
        at = end + 1;
    }
    // A path without any index, such as "settings.fadeTable" or plain "preheat", is clear enough
    // as a key and gets no wording.
    return counted ? place : "";
}

namespace {

// Reports wording and raw key together when there is wording, as in "cuelist 1, step 3, crossfade
// (cuelists[0][2].fade): missing". It never returns, so the readers rely on it to end the path
// they are on; their callers must catch BadDocument.
[[noreturn]] void Fail(const std::string& key, const std::string& what) {
    std::string place = DescribeJsonPlace(key);
    throw BadDocument((place.empty() ? key : place + " (" + key + ")") + ": " + what);
}

// Takes integers only: 3.0 is a float to the library and is refused, as are booleans. Both low and
// high are allowed values.
std::int64_t ReadInteger(const json& value, const std::string& key, std::int64_t low,
                         std::int64_t high) {
    if (!value.is_number_integer())
        Fail(key, "expected an integer");
    std::int64_t number;
    if (value.is_number_unsigned()) {
        auto unsignedNumber = value.get<std::uint64_t>();
        // The library holds non-negative parsed integers as unsigned. Without this test
        // 18446744073709551615 would turn into -1 in the cast and pass a range such as -128..127.
        if (unsignedNumber > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            Fail(key, "out of range " + std::to_string(low) + ".." + std::to_string(high));
        number = static_cast<std::int64_t>(unsignedNumber);
    } else {
        number = value.get<std::int64_t>();
    }
    if (number < low || number > high)
        Fail(key, "out of range " + std::to_string(low) + ".." + std::to_string(high));
    return number;
}

// The length must match the destination exactly, and it is checked before any element is stored. A
// bad entry further on leaves the earlier ones already overwritten. The range passed in has to fit
// the element type, since the cast would otherwise change the value.
template <typename Array>
void ReadArray(const json& value, const std::string& key, std::int64_t low, std::int64_t high,
               Array& out) {
    if (!value.is_array())
        Fail(key, "expected an array of " + std::to_string(out.size()) + " integers");
    if (value.size() != out.size())
        Fail(key, "expected " + std::to_string(out.size()) + " entries, got " +
                      std::to_string(value.size()));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<typename Array::value_type>(
            ReadInteger(value[i], key + "[" + std::to_string(i) + "]", low, high));
}

// Words must match exactly, so "off" is refused. A number that equals one of the special constants
// is accepted and means the same as its word.
StepTime ReadTime(const json& value, const std::string& key) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "-")
            return kNoTime;
        if (text == "STOP")
            return kStopTime;
        if (text == "OFF")
            return kOffTime;
        Fail(key, "expected milliseconds or \"-\", \"STOP\", \"OFF\"");
    }
    // ReadInteger would refuse this as well, but its message would not mention the words that are
    // allowed here.
    if (!value.is_number_integer())
        Fail(key, "expected milliseconds or \"-\", \"STOP\", \"OFF\"");
    return static_cast<StepTime>(ReadInteger(value, key, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()));
}

// Must run before a value's keys are walked: items() on an array would hand out its indexes as if
// they were key names.
void CheckObject(const json& value, const std::string& key) {
    if (!value.is_object())
        Fail(key, "expected an object");
}

// Settings the document does not mention keep their current value. "maskPresent" is in no branch
// and not in the table, so it is refused as an unknown key.
void ReadSettings(const json& object, DeviceSettings& settings) {
    CheckObject(object, "settings");
    constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
    for (const auto& [name, value] : object.items()) {
        std::string key = "settings." + name;
        if (name == "groups") {
            ReadArray(value, key, kInt32Min, kInt32Max, settings.groups);
        } else if (name == "switchTimes") {
            ReadArray(value, key, kInt32Min, kInt32Max, settings.switchTimes);
        } else if (name == "switchModeBits") {
            // The full unsigned 32-bit range is allowed, which the signed limits used for the
            // arrays would cut in half.
            settings.switchModeBits =
                static_cast<std::uint32_t>(ReadInteger(value, key, 0, 0xFFFFFFFF));
        } else {
            const OptionField* option = nullptr;
            for (const OptionField& candidate : kOptionFields)
                if (name == candidate.name)
                    option = &candidate;
            if (!option)
                Fail(key, "unknown key");
            settings.*option->field = static_cast<std::uint8_t>(ReadInteger(value, key, 0, 255));
        }
    }
}

// Unknown keys are looked for before missing ones, so a misspelt "fad" is reported itself rather
// than as an absent "fade".
CueStep ReadStep(const json& object, const std::string& key) {
    CheckObject(object, key);
    for (const auto& [name, value] : object.items())
        if (name != "fade" && name != "duration" && name != "levels")
            Fail(key + "." + name, "unknown key");
    // Has to come before the lookups below: on a const value, operator[] requires the key to
    // exist.
    for (const char* name : {"fade", "duration", "levels"})
        if (!object.contains(name))
            Fail(key + "." + name, "missing");
    StepTime fade = ReadTime(object["fade"], key + ".fade");
    StepTime duration = ReadTime(object["duration"], key + ".duration");
    CueStep step{fade, duration, {}};
    ReadArray(object["levels"], key + ".levels", 0, 255, step.levels);
    return step;
}

// Every cuelist must be present, an empty one as an empty array. Only slots listed in the document
// are put; those past the end of an array keep what the show already held, so the result depends
// on the show passed in.
void ReadCueLists(const json& array, Show& show) {
    if (!array.is_array() || array.size() != kCueListCount)
        Fail("cuelists", "expected an array of 30 cuelists");
    for (int c = 0; c < kCueListCount; ++c) {
        std::string key = "cuelists[" + std::to_string(c) + "]";
        const json& steps = array[c];
        if (!steps.is_array())
            Fail(key, "expected an array of steps");
        if (steps.size() > kSlotCount)
            Fail(key, "more than 100 steps");
        // The position in the array is the slot number, which is why free steps in the middle are
        // put like any other.
        for (int slot = 0; slot < static_cast<int>(steps.size()); ++slot) {
            CueStep step = ReadStep(steps[slot], key + "[" + std::to_string(slot) + "]");
            show.m_cueLists[c].PutStep(slot, step.fade, step.duration, step.levels);
        }
    }
}

// An absent key and null mean the same: the show's current set is left alone, not removed. Each
// array is read into a local first, so a malformed one never reaches the show.
void ReadSpecialSets(const json& document, Show& show) {
    if (document.contains("preheat") && !document["preheat"].is_null()) {
        DmxLevels preheat;
        ReadArray(document["preheat"], "preheat", 0, 255, preheat);
        if (!show.LoadPreheat(preheat))
            Fail("preheat", "refused: a preheat of all 255 is not stored");
    }
    if (document.contains("mask") && !document["mask"].is_null()) {
        DmxLevels mask;
        ReadArray(document["mask"], "mask", 0, 255, mask);
        if (!show.LoadMask(&mask))
            Fail("mask", "refused: a mask needs a level of 192 or more");
    }
    if (document.contains("mask16") && !document["mask16"].is_null()) {
        Mask16Table table;
        ReadArray(document["mask16"], "mask16", -128, 127, table);
        show.LoadMask16(&table);
    }
}

// The library's message without its "[json.exception.parse_error.101]"
// prefix, and without the place, which the reader words itself.
std::string LibraryReason(const std::string& what) {
    std::size_t prefixEnd = what.compare(0, 1, "[") == 0 ? what.find("] ") : std::string::npos;
    std::string reason = prefixEnd == std::string::npos ? what : what.substr(prefixEnd + 2);
    // Only messages that start with "parse error" carry a place before the colon; in others the
    // text before a colon is part of the reason and stays.
    std::size_t place = reason.find(": ");
    if (reason.compare(0, 11, "parse error") == 0 && place != std::string::npos)
        reason = reason.substr(place + 2);
    // What follows repeats the file's bytes, which need not be text.
    return reason.substr(0, reason.find("; last read: "));
}

// A message holding keys from the document stays one printable line.
std::string OneLine(std::string text) {
    // Bytes from 0x80 up are kept so that UTF-8 text survives. Without the unsigned cast they
    // would be negative where char is signed, and be replaced.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return text;
}

// The line and column (both from 1) of the byte the parser stopped at,
// after it had read bytesRead bytes.
std::string LineAndColumn(const std::string& text, std::size_t bytesRead) {
    std::size_t at = std::min(bytesRead ? bytesRead - 1 : 0, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// Builds the document like the library's own parser, but refuses nesting
// deeper than any show needs (a show's levels are four arrays and objects
// down), and keeps where and why a parse failed instead of throwing: every
// error the library raises while parsing, a number past a double's range
// among them, reaches parse_error. Where is the key path of the value being
// read as well as its line and column.
class DepthLimitedParser {
public:
    // The container being opened counts too: a sixteenth level is accepted and a seventeenth stops
    // the parse.
    static constexpr std::size_t kMaxDepth = 16;

    // The builder works on document by reference, so document must outlive the parser.
    explicit DepthLimitedParser(json& document) : m_builder(document, false) {}

    // The value callbacks first count the value for KeyPath and then pass it to the builder. Their
    // result tells the library's reader whether to carry on.
    bool null() { return Value(), m_builder.null(); }
    bool boolean(bool value) { return Value(), m_builder.boolean(value); }
    bool number_integer(json::number_integer_t value) {
        return Value(), m_builder.number_integer(value);
    }
    bool number_unsigned(json::number_unsigned_t value) {
        return Value(), m_builder.number_unsigned(value);
    }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        return Value(), m_builder.number_float(value, text);
    }
    bool string(json::string_t& value) { return Value(), m_builder.string(value); }
    bool binary(json::binary_t& value) { return Value(), m_builder.binary(value); }
    // A key only arrives inside an object that has been entered, so m_path is not empty. The name
    // stays until the next key replaces it, and so is still there while its value is being read.
    bool key(json::string_t& value) {
        m_path.back().key = value;
        return m_builder.key(value);
    }
    // Enter comes first so that a container past the depth limit never reaches the builder. Each
    // accepted start is matched by an end callback that pops the level again.
    bool start_object(std::size_t size) { return Enter(false) && m_builder.start_object(size); }
    bool end_object() { return m_path.pop_back(), m_builder.end_object(); }
    bool start_array(std::size_t size) { return Enter(true) && m_builder.start_array(size); }
    bool end_array() { return m_path.pop_back(), m_builder.end_array(); }

    // The path is turned into text here, at the moment of failure. ApplyShowJsonText also calls
    // this for an exception it caught, so both kinds of failure end up in Describe.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& bad) {
        m_failedAt = position;
        m_failedKey = KeyPath();
        m_reason = LibraryReason(bad.what());
        return false;
    }

    std::string Describe(const std::string& text) const {
        // A refused Enter leaves its level on the path and the parse stops there, so the size
        // alone identifies this failure; parse_error has not been called and the fields below hold
        // no place.
        if (m_path.size() > kMaxDepth)
            return "is not a show: arrays and objects nested more than " +
                   std::to_string(kMaxDepth) + " deep";
        std::string place = DescribeJsonPlace(m_failedKey);
        std::string where = place.empty() ? m_failedKey : place + " (" + m_failedKey + ")";
        return "is not valid JSON: " + (where.empty() ? "" : where + ", ") +
               LineAndColumn(text, m_failedAt) + ": " + m_reason;
    }

private:
    struct Level {
        bool array;
        std::size_t values = 0; // in an array, the values begun so far
        std::string key;        // in an object, the key last read
    };

    // Object members are tracked by key instead, and a document that is a single bare value has no
    // level at all.
    void Value() {
        if (!m_path.empty() && m_path.back().array)
            ++m_path.back().values;
    }

    // The container is counted in its parent before its own level is pushed; the other way round
    // it would count as its own first entry.
    bool Enter(bool array) {
        Value();
        m_path.push_back(Level{array, 0, {}});
        return m_path.size() <= kMaxDepth;
    }

    // "cuelists[0][2].levels[5]"; a failure inside an array is in the value
    // after the last one begun.
    std::string KeyPath() const {
        std::string path;
        for (std::size_t i = 0; i < m_path.size(); ++i) {
            const Level& level = m_path[i];
            if (level.array) {
                // An array with a deeper level open has already counted that entry, hence the
                // minus 1: three begun means index 2. In the innermost array two finished values
                // mean the failure is at index 2, the third entry.
                std::size_t index = level.values - (i + 1 < m_path.size() ? 1 : 0);
                // An innermost object that has not read a key adds nothing, so the path then names
                // the object itself.
                path += "[" + std::to_string(index) + "]";
            } else if (!level.key.empty() || i + 1 < m_path.size()) {
                path += (path.empty() ? "" : ".") + level.key;
            }
        }
        return path;
    }

    nlohmann::detail::json_sax_dom_parser<json> m_builder;
    std::vector<Level> m_path;
    std::size_t m_failedAt = 0;
    std::string m_failedKey;
    std::string m_reason = "not a JSON document";
};

} // namespace

// All five keys are written even for a bare show, with null for a special set that is not there.
// The mask depends on maskPresent being 1, which is the only trace that setting leaves in the
// document.
ordered_json ShowToJson(const Show& show) {
    ordered_json document = ordered_json::object();
    document["settings"] = SettingsToJson(show.m_settings);
    const DmxLevels* preheat = show.GetPreheat();
    document["preheat"] = preheat ? ArrayToJson(*preheat) : ordered_json(nullptr);
    document["mask"] =
        show.m_settings.maskPresent == 1 ? ArrayToJson(show.m_mask) : ordered_json(nullptr);
    const Mask16Table* mask16 = show.GetMask16();
    document["mask16"] = mask16 ? ArrayToJson(*mask16) : ordered_json(nullptr);
    ordered_json cueLists = ordered_json::array();
    for (const CueSlots& cueList : show.m_cueLists)
        cueLists.push_back(CueListToJson(cueList));
    document["cuelists"] = std::move(cueLists);
    return document;
}

// Without labels the key is left out, so the document equals that of the form without labels.
ordered_json ShowToJson(const Show& show, const ShowLabels& labels) {
    ordered_json document = ShowToJson(show);
    if (!labels.Empty())
        document["labels"] = LabelsToJson(labels);
    return document;
}

// Unknown top-level keys are refused before anything is stored, and every section is optional.
// Sections are applied straight to show, so a failure in a later one leaves the earlier ones in
// place; a caller that needs all or nothing should pass a show it can discard.
bool ApplyShowJson(const json& document, Show& show, ShowLabels& labels, std::string& error) {
    try {
        CheckObject(document, "document");
        for (const auto& [name, value] : document.items())
            if (name != "settings" && name != "preheat" && name != "mask" && name != "mask16" &&
                name != "cuelists" && name != "labels")
                Fail(name, "unknown key");
        if (document.contains("settings"))
            ReadSettings(document["settings"], show.m_settings);
        ReadSpecialSets(document, show);
        if (document.contains("cuelists"))
            ReadCueLists(document["cuelists"], show);
    } catch (const BadDocument& bad) {
        error = bad.what();
        return false;
    } catch (const json::exception& bad) {
        // The checks above leave the library nothing to object to; should one
        // be missed, the document is still refused rather than ending the
        // program.
        error = std::string("document: ") + LibraryReason(bad.what());
        return false;
    }
    // Labels come last and report through their own result and error text, not through
    // BadDocument. When they are refused, the rest of the document is already in show. Without the
    // key, labels is left as it was.
    return !document.contains("labels") ||
           LabelsFromJson(document["labels"], "labels", labels, error);
}

// Labels in the document are still read, and ones that LabelsFromJson refuses fail the call, even
// though the result is dropped.
bool ApplyShowJson(const json& document, Show& show, std::string& error) {
    ShowLabels unused;
    return ApplyShowJson(document, show, unused, error);
}

bool ApplyShowJsonText(const std::string& text, Show& show, std::string& error) {
    ShowLabels unused;
    return ApplyShowJsonText(text, show, unused, error);
}

// The show is not touched until the whole text has parsed. The prefixes "is not valid JSON" and
// "is not a show" tell a syntax failure from a document with the wrong content.
bool ApplyShowJsonText(const std::string& text, Show& show, ShowLabels& labels,
                       std::string& error) {
    json document;
    DepthLimitedParser parser(document);
    // Always caught here: the parser only throws for a JSON library error
    // that the reader was not told of through parse_error.
    bool parsed = false;
    try {
        parsed = json::sax_parse(text, &parser);
    } catch (const json::exception& bad) {
        // The exception brings no byte position, so the end of the text stands in for it. parsed
        // is still false, because the assignment was never reached.
        parser.parse_error(text.size(), "", bad);
    }
    if (!parsed) {
        error = OneLine(parser.Describe(text));
        return false;
    }
    if (!ApplyShowJson(document, show, labels, error)) {
        error = OneLine("is not a show: " + error);
        return false;
    }
    return true;
}

namespace {

// Lets WriteIndented keep a row of plain values, such as the levels of a step, on one line. An
// empty array counts as flat.
bool IsFlatArray(const ordered_json& value) {
    if (!value.is_array())
        return false;
    for (const auto& entry : value)
        if (entry.is_structured())
            return false;
    return true;
}

// Indents by two spaces per level and recurses only into non-empty objects and arrays that hold
// other containers; everything else is written compactly by dump(). Strings must be valid UTF-8,
// since dump() throws on other bytes.
void WriteIndented(const ordered_json& value, int depth, std::string& out) {
    if (!value.is_structured() || IsFlatArray(value) || value.empty()) {
        out += value.dump();
        return;
    }
    std::string inner(2 * (depth + 1), ' ');
    out += value.is_object() ? "{\n" : "[\n";
    bool first = true;
    // An explicit iterator is used because a range-for would give the values without their keys.
    for (auto entry = value.begin(); entry != value.end(); ++entry) {
        if (!first)
            out += ",\n";
        first = false;
        out += inner;
        // Only object iterators have a key; asking an array's for one throws. Passing the key
        // through a JSON string adds the quotes and any escapes.
        if (value.is_object())
            out += ordered_json(entry.key()).dump() + ": ";
        WriteIndented(entry.value(), depth + 1, out);
    }
    out += "\n" + std::string(2 * depth, ' ') + (value.is_object() ? "}" : "]");
}

} // namespace

std::string ShowJsonText(const Show& show, const ShowLabels& labels) {
    std::string text;
    WriteIndented(ShowToJson(show, labels), 0, text);
    text += "\n";
    return text;
}

std::string ShowJsonText(const Show& show) {
    return ShowJsonText(show, ShowLabels());
}

bool WriteShowJsonFile(const std::string& path, const Show& show, std::string& error) {
    return WriteShowJsonFile(path, show, ShowLabels(), error);
}

// The complete text is built in memory first, so a failure while making it happens before the file
// is touched.
bool WriteShowJsonFile(const std::string& path, const Show& show, const ShowLabels& labels,
                       std::string& error) {
    std::string text = ShowJsonText(show, labels);
    return WriteFileAtomically(path, text.data(), text.size(), error);
}

// Writes every step it is given, trailing free ones too, unlike CueListToJson.
ordered_json StepsToJson(const std::vector<CueStep>& steps) {
    ordered_json array = ordered_json::array();
    for (const CueStep& step : steps)
        array.push_back(StepToJson(step));
    return array;
}

// Notes belong to steps by position. Steps past the end of notes get none, surplus notes are
// ignored, and an empty note writes no key.
ordered_json StepsToJson(const std::vector<CueStep>& steps, const std::vector<std::string>& notes) {
    ordered_json array = StepsToJson(steps);
    for (std::size_t i = 0; i < array.size() && i < notes.size(); ++i)
        if (!notes[i].empty())
            array[i]["note"] = notes[i];
    return array;
}

// Notes are still checked to be strings before they are dropped.
bool StepsFromJson(const json& array, std::vector<CueStep>& steps, std::string& error) {
    std::vector<std::string> notes;
    return StepsFromJson(array, steps, notes, error);
}

// On success steps and notes have equal length, with an empty string where a step has no note. An
// input that is no array or is empty is refused before either output is cleared; a later failure
// leaves them partly filled.
bool StepsFromJson(const json& array, std::vector<CueStep>& steps, std::vector<std::string>& notes,
                   std::string& error) {
    try {
        if (!array.is_array() || array.empty())
            Fail("steps", "expected an array of one or more steps");
        steps.clear();
        notes.clear();
        for (std::size_t i = 0; i < array.size(); ++i) {
            std::string key = "steps[" + std::to_string(i) + "]";
            // A copy, because "note" has to be erased before ReadStep sees the entry and refuses
            // it as an unknown key.
            json entry = array[i];
            notes.emplace_back();
            if (entry.is_object() && entry.contains("note")) {
                if (!entry["note"].is_string())
                    Fail(key + ".note", "expected a string");
                notes.back() = entry["note"].get<std::string>();
                entry.erase("note");
            }
            // ReadStep itself accepts "-" as a crossfade, since a whole cuelist may list free
            // slots; the stricter rule applies only to steps read here.
            steps.push_back(ReadStep(entry, key));
            // A step without a crossfade is a free slot: it would leave a
            // hole where it was put.
            if (steps.back().fade == kNoTime)
                Fail(key + ".fade", "a step needs a crossfade, not \"-\"");
        }
        return true;
    } catch (const BadDocument& bad) {
        error = bad.what();
        return false;
    }
}
