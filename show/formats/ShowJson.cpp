#include "ShowJson.h"

#include "AtomicFile.h"
#include "LabelsJson.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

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

template <typename Array> ordered_json ArrayToJson(const Array& values) {
    ordered_json array = ordered_json::array();
    for (auto value : values)
        array.push_back(static_cast<std::int64_t>(value));
    return array;
}

ordered_json SettingsToJson(const DeviceSettings& settings) {
    ordered_json object = ordered_json::object();
    for (const OptionField& option : kOptionFields)
        object[option.name] = settings.*option.field;
    object["groups"] = ArrayToJson(settings.groups);
    object["switchTimes"] = ArrayToJson(settings.switchTimes);
    object["switchModeBits"] = settings.switchModeBits;
    return object;
}

ordered_json StepToJson(const CueStep& step) {
    return {{"fade", TimeToJson(step.fade)},
            {"duration", TimeToJson(step.duration)},
            {"levels", ArrayToJson(step.levels)}};
}

// Slots 0 up to the last one that is not plainly free; free slots before it
// are listed as they are, so the document keeps every slot's position.
ordered_json CueListToJson(const CueSlots& cueList) {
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

[[noreturn]] void Fail(const std::string& key, const std::string& what) {
    throw BadDocument(key + ": " + what);
}

std::int64_t ReadInteger(const json& value, const std::string& key, std::int64_t low,
                         std::int64_t high) {
    if (!value.is_number_integer())
        Fail(key, "expected an integer");
    std::int64_t number;
    if (value.is_number_unsigned()) {
        auto unsignedNumber = value.get<std::uint64_t>();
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
    if (!value.is_number_integer())
        Fail(key, "expected milliseconds or \"-\", \"STOP\", \"OFF\"");
    return static_cast<StepTime>(ReadInteger(value, key, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()));
}

void CheckObject(const json& value, const std::string& key) {
    if (!value.is_object())
        Fail(key, "expected an object");
}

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

CueStep ReadStep(const json& object, const std::string& key) {
    CheckObject(object, key);
    for (const auto& [name, value] : object.items())
        if (name != "fade" && name != "duration" && name != "levels")
            Fail(key + "." + name, "unknown key");
    for (const char* name : {"fade", "duration", "levels"})
        if (!object.contains(name))
            Fail(key + "." + name, "missing");
    StepTime fade = ReadTime(object["fade"], key + ".fade");
    StepTime duration = ReadTime(object["duration"], key + ".duration");
    CueStep step{fade, duration, {}};
    ReadArray(object["levels"], key + ".levels", 0, 255, step.levels);
    return step;
}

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
        for (int slot = 0; slot < static_cast<int>(steps.size()); ++slot) {
            CueStep step = ReadStep(steps[slot], key + "[" + std::to_string(slot) + "]");
            show.m_cueLists[c].PutStep(slot, step.fade, step.duration, step.levels);
        }
    }
}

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

} // namespace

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

ordered_json ShowToJson(const Show& show, const ShowLabels& labels) {
    ordered_json document = ShowToJson(show);
    if (!labels.Empty())
        document["labels"] = LabelsToJson(labels);
    return document;
}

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
    }
    return !document.contains("labels") ||
           LabelsFromJson(document["labels"], "labels", labels, error);
}

bool ApplyShowJson(const json& document, Show& show, std::string& error) {
    ShowLabels unused;
    return ApplyShowJson(document, show, unused, error);
}

namespace {

bool IsFlatArray(const ordered_json& value) {
    if (!value.is_array())
        return false;
    for (const auto& entry : value)
        if (entry.is_structured())
            return false;
    return true;
}

void WriteIndented(const ordered_json& value, int depth, std::string& out) {
    if (!value.is_structured() || IsFlatArray(value) || value.empty()) {
        out += value.dump();
        return;
    }
    std::string inner(2 * (depth + 1), ' ');
    out += value.is_object() ? "{\n" : "[\n";
    bool first = true;
    for (auto entry = value.begin(); entry != value.end(); ++entry) {
        if (!first)
            out += ",\n";
        first = false;
        out += inner;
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

bool ReadShowJsonFile(const std::string& path, Show& show, std::string& error) {
    ShowLabels unused;
    return ReadShowJsonFile(path, show, unused, error);
}

bool ReadShowJsonFile(const std::string& path, Show& show, ShowLabels& labels, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    json document;
    try {
        document = json::parse(text.str());
    } catch (const json::parse_error& bad) {
        error = "'" + path + "' is not valid JSON (at byte " + std::to_string(bad.byte) + ")";
        return false;
    }
    if (!ApplyShowJson(document, show, labels, error)) {
        error = "'" + path + "': " + error;
        return false;
    }
    return true;
}

bool WriteShowJsonFile(const std::string& path, const Show& show, std::string& error) {
    return WriteShowJsonFile(path, show, ShowLabels(), error);
}

bool WriteShowJsonFile(const std::string& path, const Show& show, const ShowLabels& labels,
                       std::string& error) {
    std::string text = ShowJsonText(show, labels);
    return WriteFileAtomically(path, text.data(), text.size(), error);
}

ordered_json StepsToJson(const std::vector<CueStep>& steps) {
    ordered_json array = ordered_json::array();
    for (const CueStep& step : steps)
        array.push_back(StepToJson(step));
    return array;
}

ordered_json StepsToJson(const std::vector<CueStep>& steps, const std::vector<std::string>& notes) {
    ordered_json array = StepsToJson(steps);
    for (std::size_t i = 0; i < array.size() && i < notes.size(); ++i)
        if (!notes[i].empty())
            array[i]["note"] = notes[i];
    return array;
}

bool StepsFromJson(const json& array, std::vector<CueStep>& steps, std::string& error) {
    std::vector<std::string> notes;
    return StepsFromJson(array, steps, notes, error);
}

bool StepsFromJson(const json& array, std::vector<CueStep>& steps, std::vector<std::string>& notes,
                   std::string& error) {
    try {
        if (!array.is_array() || array.empty())
            Fail("steps", "expected an array of one or more steps");
        steps.clear();
        notes.clear();
        for (std::size_t i = 0; i < array.size(); ++i) {
            std::string key = "steps[" + std::to_string(i) + "]";
            json entry = array[i];
            notes.emplace_back();
            if (entry.is_object() && entry.contains("note")) {
                if (!entry["note"].is_string())
                    Fail(key + ".note", "expected a string");
                notes.back() = entry["note"].get<std::string>();
                entry.erase("note");
            }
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
