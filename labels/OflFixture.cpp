/*
 * Reads a fixture definition in the Open Fixture Library's JSON format and works out, for one of
 * its modes, what each DMX slot does. OflDefinition::Read checks the outline of a document and
 * keeps a copy; ReadMode then builds what it needs from that copy on each call. The path there is
 * pixels first, then a table of channels by key, then the mode's list of slot keys, and last the
 * slots themselves, as each stage uses the one before. Helpers throw BadDefinition with the place
 * in the document, and the public methods turn it into an error text. FixtureTypeFromOfl makes the
 * result a type for the patch.
 */
#include "OflFixture.h"

#include "PixelKeyPattern.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

using nlohmann::ordered_json;

namespace {

// Far beyond any fixture, and small enough that a hostile file cannot make
// the import take long.
constexpr std::size_t kMaxPixels = 4096;
// Bounds both a single matrix insert and the whole of a mode's list.
constexpr std::size_t kMaxSlots = 4096;
constexpr int kSchemaMajor = 12;
// A definition is a handful of levels deep; anything much deeper is refused
// before it is copied or walked, both of which recurse.
constexpr int kMaxDepth = 32;

// Recurses at most limit levels, whatever the document's depth.
bool DeeperThan(const ordered_json& value, int limit) {
    // The outermost container counts as a level. With limit 1 an array of numbers passes, while an
    // array holding another array is too deep.
    if (!value.is_structured())
        return false;
    if (limit == 0)
        return true;
    for (const ordered_json& entry : value)
        if (DeeperThan(entry, limit - 1))
            return true;
    return false;
}

// Carries a message that already names its place, so the catch blocks pass it on unchanged; other
// exceptions get a prefix there.
struct BadDefinition : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& place, const std::string& what) {
    throw BadDefinition(place + ": " + what);
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// Returns a reference into the document, not a copy, so it must not outlive value. Array, Object
// and Member do the same.
const std::string& String(const ordered_json& value, const std::string& place) {
    if (!value.is_string())
        Fail(place, "expected a string");
    return value.get_ref<const std::string&>();
}

const ordered_json& Array(const ordered_json& value, const std::string& place) {
    if (!value.is_array())
        Fail(place, "expected an array");
    return value;
}

const ordered_json& Object(const ordered_json& value, const std::string& place) {
    if (!value.is_object())
        Fail(place, "expected an object");
    return value;
}

// Looking up a missing key in a const JSON object is undefined, hence the check before the index.
const ordered_json& Member(const ordered_json& object, const std::string& place, const char* name) {
    if (!object.contains(name))
        Fail(place + "." + name, "missing");
    return object[name];
}

long long NonNegative(const ordered_json& value, const std::string& place) {
    // Numbers parsed without a minus sign are stored as unsigned, so the sign is only asked of the
    // others. Fractions, even 3.0, are refused.
    if (!value.is_number_integer() || (!value.is_number_unsigned() && value.get<long long>() < 0))
        Fail(place, "expected a whole number of 0 or more");
    // Keeps the conversion to long long below from overflowing.
    if (value.is_number_unsigned() && value.get<unsigned long long>() > (1ull << 40))
        Fail(place, "too large");
    return value.get<long long>();
}

// The search goes on behind the inserted text, so a replacement that contains from is not replaced
// again and the loop ends. from must not be empty.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A template channel for one pixel: $pixelKey replaced in every key and string.
ordered_json ResolveTemplate(const ordered_json& value, const std::string& pixelKey) {
    if (value.is_string())
        return Replace(value.get<std::string>(), "$pixelKey", pixelKey);
    if (value.is_array()) {
        ordered_json array = ordered_json::array();
        for (const ordered_json& entry : value)
            array.push_back(ResolveTemplate(entry, pixelKey));
        return array;
    }
    if (value.is_object()) {
        ordered_json object = ordered_json::object();
        // Keys are resolved as well as values, since switchChannels uses channel aliases as keys.
        // If two keys become the same, the later value stays.
        for (const auto& item : value.items())
            object[Replace(item.key(), "$pixelKey", pixelKey)] =
                ResolveTemplate(item.value(), pixelKey);
        return object;
    }
    return value;
}

// "1 < 2 < 10 < alice < Bob < carol": runs of digits by their value, the
// rest by letter regardless of case.
bool NaturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t endA = i, endB = j;
            while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA])))
                ++endA;
            while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB])))
                ++endB;
            // Runs are compared as text without leading zeros, so their length cannot overflow a
            // number. A run of zeros alone becomes empty and thus the smallest. For "9" and "10"
            // the shorter run is less; "12" and "15" have equal length and are compared digit by
            // digit.
            std::string runA = a.substr(i, endA - i), runB = b.substr(j, endB - j);
            runA.erase(0, std::min(runA.find_first_not_of('0'), runA.size()));
            runB.erase(0, std::min(runB.find_first_not_of('0'), runB.size()));
            if (runA.size() != runB.size())
                return runA.size() < runB.size();
            if (runA != runB)
                return runA < runB;
            i = endA;
            j = endB;
            continue;
        }
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[j]));
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    // One string has run out: the one with less left over comes first, so "Ring" precedes "Ring
    // 2".
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    // Only strings that differ in case or leading zeros get here, such as "A" and "a" or "07" and
    // "7". Comparing their bytes gives them a fixed order.
    return a < b;
}

// The pixels of a matrix fixture: their keys, where each sits, and the
// groups of them, each in the order the definition implies.
struct PixelMatrix {
    // Tells a matrix without pixels from no matrix at all; templates and repeat orders by name
    // need one.
    bool present = false;
    std::vector<std::string> keys; // natural order
    // X, Y and Z of each key, counted from 1. The keys vector is made from this map, so looking up
    // one of its keys here does not fail.
    std::map<std::string, std::array<int, 3>> positions;
    std::vector<std::pair<std::string, std::vector<std::string>>> groups; // document order

    // The keys with axis first changing fastest and axis third slowest.
    std::vector<std::string> ByAxes(int first, int second, int third) const {
        std::vector<std::string> sorted = keys;
        std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
            const auto &pa = positions.at(a), &pb = positions.at(b);
            // The slowest axis is compared first. ByAxes(0, 1, 2) on 2 by 2 pixels gives (1, 1),
            // (2, 1), (1, 2), (2, 2); ByAxes(1, 0, 2) gives (1, 1), (1, 2), (2, 1), (2, 2).
            return std::tie(pa[third], pa[second], pa[first]) <
                   std::tie(pb[third], pb[second], pb[first]);
        });
        return sorted;
    }
};

// Names only the axes that have more than one pixel. With counts 4, 1, 2 the pixel at x 3, z 2 is
// "(3, 2)"; with 5, 1, 1 the pixel at x 3 is "3".
std::string DefaultPixelKey(const std::array<int, 3>& count, int x, int y, int z) {
    std::vector<int> axes;
    for (int axis = 0; axis < 3; ++axis)
        if (count[axis] > 1)
            axes.push_back(axis);
    std::array<int, 3> at{x, y, z};
    // At most one coordinate can differ from 1, so the largest is the one that counts. A single
    // pixel is "1".
    if (axes.size() <= 1)
        return std::to_string(std::max({x, y, z}));
    if (axes.size() == 2)
        return "(" + std::to_string(at[axes[0]]) + ", " + std::to_string(at[axes[1]]) + ")";
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

void ReadPixelPositions(const ordered_json& matrix, PixelMatrix& pixels) {
    bool byCount = matrix.contains("pixelCount"), byKeys = matrix.contains("pixelKeys");
    // Equal means both or neither, and the two would contradict each other or leave nothing to
    // read.
    if (byCount == byKeys)
        Fail("matrix", "needs either pixelCount or pixelKeys");
    if (byCount) {
        const ordered_json& count = Array(matrix["pixelCount"], "matrix.pixelCount");
        if (count.size() != 3)
            Fail("matrix.pixelCount", "expected 3 numbers, for X, Y and Z");
        std::array<int, 3> n{};
        std::size_t total = 1;
        for (int axis = 0; axis < 3; ++axis) {
            std::string place = "matrix.pixelCount[" + std::to_string(axis) + "]";
            long long value = NonNegative(count[axis], place);
            if (value < 1 || value > static_cast<long long>(kMaxPixels))
                Fail(place, "expected 1 to " + std::to_string(kMaxPixels));
            n[axis] = static_cast<int>(value);
            total *= n[axis];
        }
        // Checked before the loops below, so a large count costs no time or memory.
        if (total > kMaxPixels)
            Fail("matrix.pixelCount", "more than " + std::to_string(kMaxPixels) + " pixels");
        for (int z = 1; z <= n[2]; ++z)
            for (int y = 1; y <= n[1]; ++y)
                for (int x = 1; x <= n[0]; ++x)
                    pixels.positions[DefaultPixelKey(n, x, y, z)] = {x, y, z};
        return;
    }
    // The nesting is Z outermost, then Y, then X, so the third entry of the first row of the first
    // layer sits at 3, 1, 1.
    const ordered_json& zs = Array(matrix["pixelKeys"], "matrix.pixelKeys");
    for (std::size_t z = 0; z < zs.size(); ++z) {
        std::string zPlace = "matrix.pixelKeys[" + std::to_string(z) + "]";
        const ordered_json& ys = Array(zs[z], zPlace);
        for (std::size_t y = 0; y < ys.size(); ++y) {
            std::string yPlace = zPlace + "[" + std::to_string(y) + "]";
            const ordered_json& xs = Array(ys[y], yPlace);
            for (std::size_t x = 0; x < xs.size(); ++x) {
                // A null is a hole: it gets no key, but the pixels after it keep their own x.
                if (xs[x].is_null())
                    continue;
                const std::string& key = String(xs[x], yPlace + "[" + std::to_string(x) + "]");
                pixels.positions[key] = {int(x) + 1, int(y) + 1, int(z) + 1};
                // Tested after each insertion, so the map stops growing one past the limit.
                if (pixels.positions.size() > kMaxPixels)
                    Fail("matrix.pixelKeys", "more than " + std::to_string(kMaxPixels) + " pixels");
            }
        }
    }
}

// A whole number of 1 to 999,999,999 that is all of text.
bool ParseCount(const std::string& text, int& number) {
    // Nine digits always fit an int, so stoi cannot overflow. A leading zero is refused, which
    // rules out 0 itself. number is left alone when the result is false.
    if (text.empty() || text.size() > 9 || text[0] == '0' ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    number = std::stoi(text);
    return true;
}

// "=3", ">=2", "<=4", "3n", "3n+1", "even", "odd".
bool PositionMatches(const std::string& constraint, int position, const std::string& place) {
    // The two words are rewritten as the modulo form, so they need no case of their own below.
    std::string text = constraint == "even" ? "2n" : constraint == "odd" ? "2n+1" : constraint;
    int number = 0, remainder = 0;
    for (const char* compare : {">=", "<=", "="}) {
        std::size_t length = std::char_traits<char>::length(compare);
        if (text.compare(0, length, compare) == 0 && ParseCount(text.substr(length), number))
            return compare[0] == '='   ? position == number
                   : compare[0] == '>' ? position >= number
                                       : position <= number;
    }
    // Whatever was no comparison has to be Nn or Nn+R. "3n+1" gives number 3 and remainder 1 and
    // matches 1, 4 and 7; a plain "3n" keeps remainder 0 and matches 3, 6 and 9.
    std::size_t n = text.find('n');
    std::string after = n == std::string::npos ? "" : text.substr(n + 1);
    bool modulo = n != std::string::npos && ParseCount(text.substr(0, n), number) &&
                  (after.empty() || (after[0] == '+' && ParseCount(after.substr(1), remainder)));
    if (!modulo)
        Fail(place, "not a pixel position constraint: " + Quoted(constraint));
    // ParseCount accepts no zero, so the division is defined.
    return position % number == remainder;
}

std::vector<std::string> GroupByConstraints(const ordered_json& group, const std::string& place,
                                            const PixelMatrix& pixels) {
    static const char* const kAxes[] = {"x", "y", "z"};
    for (const auto& item : group.items())
        if (item.key() != "x" && item.key() != "y" && item.key() != "z" && item.key() != "name")
            Fail(place + "." + item.key(), "unknown key");
    // The patterns are made once here and then tried on each pixel in the loop below.
    std::vector<std::unique_ptr<PixelKeyPattern>> names;
    if (group.contains("name")) {
        const ordered_json& patterns = Array(group["name"], place + ".name");
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            std::string patternPlace = place + ".name[" + std::to_string(i) + "]";
            names.push_back(PixelKeyPattern::Make(String(patterns[i], patternPlace)));
            if (!names.back())
                Fail(patternPlace, "not a regular expression");
        }
    }
    std::vector<std::string> members;
    // The order of the group's members depends on how they are picked: natural order of the keys
    // with a name constraint, otherwise by position with X fastest.
    for (const std::string& key : group.contains("name") ? pixels.keys : pixels.ByAxes(0, 1, 2)) {
        // Constraints add up: a pixel has to meet those of all three axes and all the name
        // patterns. An object without constraints therefore takes every pixel.
        bool matches = true;
        for (int axis = 0; axis < 3 && matches; ++axis) {
            if (!group.contains(kAxes[axis]))
                continue;
            std::string axisPlace = place + "." + kAxes[axis];
            const ordered_json& constraints = Array(group[kAxes[axis]], axisPlace);
            for (std::size_t i = 0; i < constraints.size() && matches; ++i) {
                std::string constraintPlace = axisPlace + "[" + std::to_string(i) + "]";
                matches = PositionMatches(String(constraints[i], constraintPlace),
                                          pixels.positions.at(key)[axis], constraintPlace);
            }
        }
        for (const auto& pattern : names)
            matches = matches && pattern->Finds(key);
        if (matches)
            members.push_back(key);
    }
    return members;
}

// Returns an empty matrix with present false when the document has none, which is no error for
// ordinary fixtures.
PixelMatrix ReadMatrix(const ordered_json& document) {
    PixelMatrix pixels;
    if (!document.contains("matrix"))
        return pixels;
    const ordered_json& matrix = Object(document["matrix"], "matrix");
    pixels.present = true;
    ReadPixelPositions(matrix, pixels);
    for (const auto& entry : pixels.positions)
        pixels.keys.push_back(entry.first);
    // The map yields its keys in byte order, "1", "10", "2"; the natural order puts "2" before
    // "10".
    std::sort(pixels.keys.begin(), pixels.keys.end(), NaturalLess);
    if (!matrix.contains("pixelGroups"))
        return pixels;
    for (const auto& item : Object(matrix["pixelGroups"], "matrix.pixelGroups").items()) {
        std::string place = "matrix.pixelGroups." + item.key();
        const ordered_json& group = item.value();
        std::vector<std::string> members;
        // An explicit list keeps the order it is written in, which later decides the order of its
        // members here.
        if (group.is_array()) {
            for (std::size_t i = 0; i < group.size(); ++i)
                members.push_back(String(group[i], place + "[" + std::to_string(i) + "]"));
        } else if (group.is_string()) {
            if (group.get<std::string>() != "all")
                Fail(place, "expected a list of pixel keys, \"all\" or constraints");
            members = pixels.keys;
        } else {
            members = GroupByConstraints(Object(group, place), place, pixels);
        }
        pixels.groups.emplace_back(item.key(), std::move(members));
    }
    return pixels;
}

// Coarse and fine channels are what a slot can end up as; a switching one is an alias that
// ResolveSlots replaces by its target.
enum class ChannelKind { Coarse, Fine, Switching };

struct ChannelEntry {
    ChannelKind kind = ChannelKind::Coarse;
    std::string name;
    // The position gives the byte: index 0 is byte 2 and index 1 is byte 3.
    std::vector<std::string> fineAliases; // a coarse channel's
    std::string coarseKey;                // a fine byte's
    int byte = 1;                         // a fine byte's: 2 or 3
    std::string triggerKey;               // a switching channel's
    std::string defaultTarget;            // a switching channel's
    // Kept for errors found only once a mode is resolved, far from where the channel was read.
    std::string place;                    // where it is defined
    // Both are noted because ResolveSlots falls back on colour only when no slot in the mode has
    // intensity.
    bool intensity = false, colour = false;
};

using ChannelTable = std::map<std::string, ChannelEntry>;

// The trigger's default value in the resolution its ranges are written in.
long long DefaultValue(const ordered_json& channel, int resolution, const std::string& place) {
    // Without a default the trigger stands at 0, which picks the capability whose range starts
    // there.
    if (!channel.contains("defaultValue"))
        return 0;
    const ordered_json& value = channel["defaultValue"];
    if (value.is_string()) {
        // "0%" to "100%", with decimals.
        const std::string& text = value.get_ref<const std::string&>();
        // Stays empty when there is no percent sign, and the check for an empty whole part then
        // refuses the text.
        std::string number =
            text.size() > 1 && text.back() == '%' ? text.substr(0, text.size() - 1) : std::string();
        std::size_t point = number.find('.');
        std::string whole = number.substr(0, point);
        std::string decimals = point == std::string::npos ? "0" : number.substr(point + 1);
        // Joining both parts checks all digits at once. A second point ends up in decimals and
        // fails: "12.5.1%" leaves "5.1".
        bool valid = !whole.empty() && whole.size() <= 3 && !decimals.empty() &&
                     (whole + decimals).find_first_not_of("0123456789") == std::string::npos;
        double percent = valid ? std::stod(whole + "." + decimals) : -1;
        if (percent < 0 || percent > 100)
            Fail(place + ".defaultValue", "expected a DMX value or a percentage");
        // A percentage of the largest value, rounded down. "50%" is 127 of 255 at resolution 1 and
        // 32767 of 65535 at resolution 2.
        return static_cast<long long>(std::floor(percent / 100 * (std::pow(256, resolution) - 1)));
    }
    return NonNegative(value, place + ".defaultValue");
}

// Joins the single and the list form so callers can loop over either. The pointers lead into
// channel and must not be kept beyond it.
std::vector<const ordered_json*> Capabilities(const ordered_json& channel,
                                              const std::string& place) {
    std::vector<const ordered_json*> capabilities;
    if (channel.contains("capability"))
        capabilities.push_back(&Object(channel["capability"], place + ".capability"));
    if (channel.contains("capabilities")) {
        const ordered_json& list = Array(channel["capabilities"], place + ".capabilities");
        for (std::size_t i = 0; i < list.size(); ++i)
            capabilities.push_back(
                &Object(list[i], place + ".capabilities[" + std::to_string(i) + "]"));
    }
    return capabilities;
}

// The capability whose dmxRange holds the default value picks each
// switching channel's target.
void AddSwitchingChannels(const std::string& key, const ordered_json& channel, int resolution,
                          const std::string& place, ChannelTable& table) {
    std::vector<const ordered_json*> capabilities = Capabilities(channel, place);
    // The first capability decides whether the channel switches at all, and its switchChannels
    // give the aliases to define.
    if (capabilities.empty() || !capabilities[0]->contains("switchChannels"))
        return;
    if (!channel.contains("capabilities"))
        Fail(place + ".capability.switchChannels", "only a list of capabilities can switch");
    // With ranges [0, 127] and [128, 255], a default of 200 selects the second capability. The
    // search stops at the first range that holds the value.
    long long value = DefaultValue(channel, resolution, place);
    const ordered_json* selected = nullptr;
    for (std::size_t i = 0; i < capabilities.size() && !selected; ++i) {
        std::string rangePlace = place + ".capabilities[" + std::to_string(i) + "].dmxRange";
        const ordered_json& range =
            Array(Member(*capabilities[i], rangePlace, "dmxRange"), rangePlace);
        if (range.size() != 2)
            Fail(rangePlace, "expected [first, last]");
        if (NonNegative(range[0], rangePlace) <= value &&
            value <= NonNegative(range[1], rangePlace))
            selected = capabilities[i];
    }
    if (!selected)
        Fail(place + ".defaultValue",
             std::to_string(value) + " lies in none of the capabilities' ranges");
    std::string switchPlace = place + ".capabilities[0].switchChannels";
    // The aliases come from the first capability, their targets from the selected one, so the
    // selected one has to name each of them.
    for (const auto& item : Object((*capabilities[0])["switchChannels"], switchPlace).items()) {
        const std::string& alias = item.key();
        if (!selected->contains("switchChannels") || !(*selected)["switchChannels"].contains(alias))
            Fail(place + ".defaultValue", "its capability does not switch " + Quoted(alias));
        ChannelEntry entry;
        entry.kind = ChannelKind::Switching;
        entry.name = alias;
        entry.triggerKey = key;
        entry.defaultTarget =
            String((*selected)["switchChannels"][alias], switchPlace + "." + alias);
        entry.place = switchPlace + "." + alias;
        // Stored under the alias, since that is the key a mode lists.
        table[alias] = entry;
    }
}

// Adds the channel itself, one entry for each of its fine aliases, and any aliases it switches.
// Entries hold copies of their strings, so a resolved template may be a temporary.
void AddChannel(const std::string& key, const ordered_json& channel, const std::string& place,
                ChannelTable& table) {
    Object(channel, place);
    ChannelEntry coarse;
    // Without a name of its own the channel is called by its key.
    coarse.name = channel.contains("name") ? String(channel["name"], place + ".name") : key;
    coarse.place = place;
    // One capability of a type is enough to set its flag, so a channel that is part dimmer and
    // part strobe still counts as intensity.
    for (const ordered_json* capability : Capabilities(channel, place)) {
        if (!capability->contains("type"))
            continue;
        const ordered_json& type = (*capability)["type"];
        coarse.intensity = coarse.intensity || type == "Intensity";
        coarse.colour = coarse.colour || type == "ColorIntensity";
    }
    if (channel.contains("fineChannelAliases")) {
        const ordered_json& aliases =
            Array(channel["fineChannelAliases"], place + ".fineChannelAliases");
        // The coarse byte and two aliases already make 24 bits.
        if (aliases.size() > 2)
            Fail(place + ".fineChannelAliases", "more than 24 bits");
        for (std::size_t i = 0; i < aliases.size(); ++i)
            coarse.fineAliases.push_back(
                String(aliases[i], place + ".fineChannelAliases[" + std::to_string(i) + "]"));
    }
    // The resolution its values are written in; the slots stay as they are.
    int resolution = 1 + static_cast<int>(coarse.fineAliases.size());
    if (channel.contains("dmxValueResolution")) {
        const ordered_json& value = channel["dmxValueResolution"];
        // Used only to read the default value and compare it with the ranges. A channel with one
        // fine alias but "8bit" has its default and ranges in 0 to 255 and still takes two slots.
        // Any other value gives 0 and is refused.
        resolution = value == "8bit" ? 1 : value == "16bit" ? 2 : value == "24bit" ? 3 : 0;
        if (!resolution)
            Fail(place + ".dmxValueResolution", "expected \"8bit\", \"16bit\" or \"24bit\"");
    }
    for (std::size_t i = 0; i < coarse.fineAliases.size(); ++i) {
        ChannelEntry fine;
        fine.kind = ChannelKind::Fine;
        fine.name = coarse.fineAliases[i];
        fine.coarseKey = key;
        fine.byte = static_cast<int>(i) + 2;
        fine.place = place + ".fineChannelAliases[" + std::to_string(i) + "]";
        table[coarse.fineAliases[i]] = fine;
    }
    // Replaces an earlier entry of this key, but not the fine aliases that one had left in the
    // table; ResolveSlots tests for those.
    table[key] = coarse;
    AddSwitchingChannels(key, channel, resolution, place, table);
}

// Template channels once for every pixel and pixel group; an available
// channel of the same key takes the place of a resolved template.
ChannelTable ReadChannels(const ordered_json& document, const PixelMatrix& pixels) {
    ChannelTable table;
    if (document.contains("templateChannels")) {
        const ordered_json& templates = Object(document["templateChannels"], "templateChannels");
        // An empty object needs no pixels, so it passes without a matrix.
        if (!pixels.present && !templates.empty())
            Fail("templateChannels", "needs a matrix");
        // Groups count as pixel keys too, so "Red $pixelKey" also yields a channel for a group
        // named "Ring".
        std::vector<std::string> pixelKeys = pixels.keys;
        for (const auto& group : pixels.groups)
            pixelKeys.push_back(group.first);
        for (const auto& item : templates.items())
            for (const std::string& pixelKey : pixelKeys)
                AddChannel(Replace(item.key(), "$pixelKey", pixelKey),
                           ResolveTemplate(item.value(), pixelKey),
                           "templateChannels." + item.key(), table);
    }
    // Has to follow the templates: the later entry under a key wins, and that must be the one
    // written out.
    if (document.contains("availableChannels"))
        for (const auto& item : Object(document["availableChannels"], "availableChannels").items())
            AddChannel(item.key(), item.value(), "availableChannels." + item.key(), table);
    return table;
}

// Gives the pixel keys an insert runs through, in order. A list is taken as written; a word names
// an order that the matrix supplies.
std::vector<std::string> RepeatFor(const ordered_json& repeatFor, const std::string& place,
                                   const PixelMatrix& pixels) {
    if (repeatFor.is_array()) {
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < repeatFor.size(); ++i)
            keys.push_back(String(repeatFor[i], place + "[" + std::to_string(i) + "]"));
        return keys;
    }
    const std::string& order = String(repeatFor, place);
    if (!pixels.present)
        Fail(place, Quoted(order) + " needs a matrix");
    if (order == "eachPixelABC")
        return pixels.keys;
    if (order == "eachPixelGroup") {
        std::vector<std::string> keys;
        for (const auto& group : pixels.groups)
            keys.push_back(group.first);
        return keys;
    }
    static const std::string kAxes = "XYZ";
    // "eachPixel" and three letters make 12 characters. Any other length leaves letters empty and
    // fails the test below.
    std::string letters = order.size() == 12 && order.compare(0, 9, "eachPixel") == 0
                              ? order.substr(9)
                              : std::string();
    std::string sorted = letters;
    std::sort(sorted.begin(), sorted.end());
    // Sorting shows whether the letters are X, Y and Z once each: "ZXY" passes, "XXY" does not.
    // That also makes the three lookups below sure to find their letter.
    if (sorted != kAxes)
        Fail(place, "unknown order " + Quoted(order));
    // The first letter is the axis that changes fastest, so "eachPixelZXY" becomes ByAxes(2, 0,
    // 1).
    return pixels.ByAxes(static_cast<int>(kAxes.find(letters[0])),
                         static_cast<int>(kAxes.find(letters[1])),
                         static_cast<int>(kAxes.find(letters[2])));
}

using SlotKeys = std::vector<std::optional<std::string>>;

// Appends the block's slot keys to keys, where it stands in the mode's list. Whether the keys
// exist is left to ResolveSlots.
void InsertMatrixChannels(const ordered_json& insert, const std::string& place,
                          const PixelMatrix& pixels, SlotKeys& keys) {
    for (const auto& item : insert.items())
        if (item.key() != "insert" && item.key() != "repeatFor" && item.key() != "channelOrder" &&
            item.key() != "templateChannels")
            Fail(place + "." + item.key(), "unknown key");
    if (Member(insert, place, "insert") != "matrixChannels")
        Fail(place + ".insert", "expected \"matrixChannels\"");
    std::vector<std::string> pixelKeys =
        RepeatFor(Member(insert, place, "repeatFor"), place + ".repeatFor", pixels);
    const ordered_json& order = Member(insert, place, "channelOrder");
    if (order != "perPixel" && order != "perChannel")
        Fail(place + ".channelOrder", "expected \"perPixel\" or \"perChannel\"");
    std::string templatesPlace = place + ".templateChannels";
    const ordered_json& templates =
        Array(Member(insert, place, "templateChannels"), templatesPlace);
    // A null in the template list is kept as an empty entry and so becomes an unused slot for each
    // pixel.
    std::vector<std::optional<std::string>> names;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        if (templates[i].is_null())
            names.emplace_back();
        else
            names.emplace_back(
                String(templates[i], templatesPlace + "[" + std::to_string(i) + "]"));
    }
    // Tested on the product before anything is appended, as two lists of modest length can
    // multiply to a huge one.
    if (pixelKeys.size() * names.size() > kMaxSlots)
        Fail(place, "more than " + std::to_string(kMaxSlots) + " slots");
    auto put = [&](const std::optional<std::string>& name, const std::string& pixelKey) {
        keys.push_back(name ? std::optional<std::string>(Replace(*name, "$pixelKey", pixelKey))
                            : std::nullopt);
    };
    // For Red and Green over pixels 1 and 2, perPixel gives Red 1, Green 1, Red 2, Green 2, and
    // perChannel gives Red 1, Red 2, Green 1, Green 2.
    if (order == "perPixel") {
        for (const std::string& pixelKey : pixelKeys)
            for (const auto& name : names)
                put(name, pixelKey);
    } else {
        for (const auto& name : names)
            for (const std::string& pixelKey : pixelKeys)
                put(name, pixelKey);
    }
}

// Flattens the mode's channel list to one entry per DMX slot: a null is an unused slot, a string
// one key, and an object a matrix insert that may expand to many.
SlotKeys ModeSlotKeys(const ordered_json& channels, const std::string& place,
                      const PixelMatrix& pixels) {
    SlotKeys keys;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        std::string entryPlace = place + "[" + std::to_string(i) + "]";
        const ordered_json& entry = channels[i];
        if (entry.is_null())
            keys.emplace_back();
        else if (entry.is_object())
            InsertMatrixChannels(entry, entryPlace, pixels, keys);
        else
            keys.emplace_back(String(entry, entryPlace));
        // Checked after each entry, so several inserts that are each within the limit cannot pile
        // up beyond it.
        if (keys.size() > kMaxSlots)
            Fail(place, "more than " + std::to_string(kMaxSlots) + " slots");
    }
    return keys;
}

// Looks among the first before slots only and returns a number from 1, or 0 for none. Unused slots
// have no key and do not match.
int FindSlot(const std::vector<OflSlot>& slots, const std::string& key, std::size_t before) {
    for (std::size_t i = 0; i < before && i < slots.size(); ++i)
        if (slots[i].key == key)
            return static_cast<int>(i) + 1;
    return 0;
}

// Every slot's channel: switching ones by their trigger's default first,
// then each fine byte to its coarse channel before it.
std::vector<OflSlot> ResolveSlots(const SlotKeys& keys, const ChannelTable& table,
                                  const std::string& modeName) {
    std::vector<OflSlot> slots(keys.size());
    // Runs parallel to slots, null for an unused one. The pointers lead into table, which does not
    // change here.
    std::vector<const ChannelEntry*> entries(keys.size(), nullptr);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        OflSlot& slot = slots[i];
        slot.slot = static_cast<int>(i) + 1;
        if (!keys[i])
            continue;
        std::string place = "mode " + Quoted(modeName) + " slot " + std::to_string(slot.slot);
        auto found = table.find(*keys[i]);
        if (found == table.end())
            Fail(place, "unknown channel key " + Quoted(*keys[i]));
        const ChannelEntry* entry = &found->second;
        std::string key = *keys[i];
        if (entry->kind == ChannelKind::Switching) {
            // The trigger may stand before or after the channel it switches, so the whole mode is
            // searched.
            auto trigger = std::find(keys.begin(), keys.end(), entry->triggerKey);
            if (trigger == keys.end())
                Fail(place, "switching channel " + Quoted(key) + " without its trigger " +
                                Quoted(entry->triggerKey) + " in the mode");
            slot.switchedBy = static_cast<int>(trigger - keys.begin()) + 1;
            auto target = table.find(entry->defaultTarget);
            // A target that switches in turn is refused, so one step is enough to resolve an
            // alias.
            if (target == table.end() || target->second.kind == ChannelKind::Switching)
                Fail(entry->place, "unknown channel key " + Quoted(entry->defaultTarget));
            // From here on the slot goes by its target's key, so that the second loop can match
            // fine bytes to coarse channels even where both were reached by switching.
            key = target->first;
            entry = &target->second;
        }
        slot.key = key;
        slot.name = entry->name;
        entries[i] = entry;
    }
    // A loop of its own, because FindSlot compares resolved keys and the byte 2 it looks for may
    // stand in a later slot.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const ChannelEntry* entry = entries[i];
        if (!entry || entry->kind != ChannelKind::Fine)
            continue;
        std::string place = "mode " + Quoted(modeName) + " slot " + std::to_string(i + 1);
        int coarse = FindSlot(slots, entry->coarseKey, i);
        if (!coarse)
            Fail(place, "fine channel " + Quoted(*slots[i].key) + " without its coarse channel " +
                            Quoted(entry->coarseKey) + " before it");
        // An available channel may have taken the place of the template
        // channel a fine alias belongs to, and brought no aliases of its own.
        const std::vector<std::string>& aliases = table.at(entry->coarseKey).fineAliases;
        // Byte 2 is aliases[0] and byte 3 is aliases[1]. The size test comes first and keeps the
        // index in range.
        if (static_cast<int>(aliases.size()) < entry->byte - 1 ||
            aliases[entry->byte - 2] != *slots[i].key)
            Fail(place, "fine channel " + Quoted(*slots[i].key) + " is not one of " +
                            Quoted(entry->coarseKey) + "'s");
        // Byte 2 may be anywhere in the mode, unlike the coarse channel, which FixtureTypeProblem
        // also wants before its fine bytes.
        if (entry->byte == 3 && !FindSlot(slots, aliases[0], slots.size()))
            Fail(place, "fine channel " + Quoted(*slots[i].key) + " without " + Quoted(aliases[0]));
        slots[i].fineOf = coarse;
        slots[i].byte = entry->byte;
        // Each fine byte present in the mode adds its 8 bits to the coarse slot, so a mode that
        // leaves the fine byte out keeps the coarse resolution.
        slots[coarse - 1].resolution += 8;
    }
    bool anyIntensity = false;
    // With a dimmer in the mode only the dimmer is intensity. Without one the colours take its
    // part, as in the built-in RGB types. Fine bytes are left out either way; they follow their
    // coarse channel.
    for (std::size_t i = 0; i < slots.size(); ++i)
        anyIntensity = anyIntensity || (entries[i] && entries[i]->intensity && !slots[i].IsFine());
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i].intensity = entries[i] && !slots[i].IsFine() &&
                             (anyIntensity ? entries[i]->intensity : entries[i]->colour);
    return slots;
}

// Files exported from the library name their schema version in the URL
// (".../schema-12.5.1/schemas/fixture.json"); those in its repository name
// the master branch.
void CheckSchemaVersion(const ordered_json& document) {
    if (!document.contains("$schema"))
        return;
    const std::string& schema = String(document["$schema"], "$schema");
    std::size_t tag = schema.find("schema-");
    // No version in the text is no ground for refusal, and neither is one that does not parse
    // below.
    if (tag == std::string::npos)
        return;
    // For "schema-12.5.1" the part between the dash and the first point is "12".
    std::size_t begin = tag + 7, end = schema.find('.', begin);
    int major = 0;
    if (end == std::string::npos || !ParseCount(schema.substr(begin, end - begin), major))
        return;
    if (major != kSchemaMajor)
        Fail("$schema", "version " + std::to_string(major) + " of the schema; this reads " +
                            std::to_string(kSchemaMajor));
}

const ordered_json* FindMode(const ordered_json& modes, const std::string& name) {
    // All modes are tried by name before any by shortName, so a mode's full name wins over
    // another's equal short name.
    for (const char* field : {"name", "shortName"})
        for (const ordered_json& mode : modes)
            if (mode.contains(field) && mode[field] == name)
                return &mode;
    return nullptr;
}

} // namespace

bool OflDefinition::Read(const ordered_json& document, std::string& error) {
    try {
        Object(document, "definition");
        // Has to come before the copy into m_document and the walks in ReadMode, which recurse as
        // deep as the document goes.
        if (DeeperThan(document, kMaxDepth))
            Fail("definition", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        CheckSchemaVersion(document);
        std::string name = String(Member(document, "definition", "name"), "name");
        const ordered_json& modes = Array(Member(document, "definition", "modes"), "modes");
        if (modes.empty())
            Fail("modes", "no modes");
        // ModeNames and ReadMode index name and channels without asking again; they rely on these
        // checks.
        for (std::size_t i = 0; i < modes.size(); ++i) {
            std::string place = "modes[" + std::to_string(i) + "]";
            Object(modes[i], place);
            String(Member(modes[i], place, "name"), place + ".name");
            Array(Member(modes[i], place, "channels"), place + ".channels");
        }
        if (!document.contains("availableChannels") && !document.contains("templateChannels"))
            Fail("availableChannels", "missing");
        // Assigned only after all checks, so a refused document leaves the definition read before
        // in place.
        m_document = document;
        m_name = name;
        return true;
    } catch (const BadDefinition& bad) {
        error = bad.what();
    } catch (const std::exception& bad) {
        error = std::string("definition: ") + bad.what();
    }
    return false;
}

// In document order. Empty when no definition has been read.
std::vector<std::string> OflDefinition::ModeNames() const {
    std::vector<std::string> names;
    if (m_document.contains("modes"))
        for (const ordered_json& mode : m_document["modes"])
            names.push_back(mode["name"].get<std::string>());
    return names;
}

// name may be a full or a short name; mode.name becomes the full one. Use mode only after true,
// since the name is set before the slots are resolved.
bool OflDefinition::ReadMode(const std::string& name, OflMode& mode, std::string& error) const {
    try {
        const ordered_json* found =
            m_document.contains("modes") ? FindMode(m_document["modes"], name) : nullptr;
        if (!found)
            Fail("modes", "no mode " + Quoted(name));
        // Worked out afresh from m_document on each call, so modes can be read in any order and
        // one that is refused does not affect the others.
        PixelMatrix pixels = ReadMatrix(m_document);
        ChannelTable table = ReadChannels(m_document, pixels);
        std::string modeName = (*found)["name"].get<std::string>();
        SlotKeys keys =
            ModeSlotKeys((*found)["channels"], "mode " + Quoted(modeName) + " channels", pixels);
        mode.name = modeName;
        mode.slots = ResolveSlots(keys, table, modeName);
        return true;
    } catch (const BadDefinition& bad) {
        error = bad.what();
    } catch (const std::exception& bad) {
        // Whatever the checks above missed still ends in a refusal.
        error = "mode " + Quoted(name) + ": " + bad.what();
    }
    return false;
}

bool ReadOflFile(const std::string& path, OflDefinition& definition, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    ordered_json document;
    try {
        document = ordered_json::parse(text.str());
    } catch (const nlohmann::json::parse_error& bad) {
        error = "'" + path + "' is not valid JSON (at byte " + std::to_string(bad.byte) + ")";
        return false;
    }
    // Read has put the place within the document in error; the path goes in front of it.
    if (!definition.Read(document, error)) {
        error = "'" + path + "': " + error;
        return false;
    }
    return true;
}

FixtureType FixtureTypeFromOfl(const std::string& typeName, const OflMode& mode) {
    FixtureType type{typeName, {}};
    for (const OflSlot& slot : mode.slots) {
        FixtureChannel channel;
        // An unused slot still adds a channel, left at its defaults with an empty name. Skipping
        // it would shift the slots after it, and their fineOf numbers count from the first slot.
        if (slot.key) {
            channel.name = slot.name;
            channel.fineOf = slot.fineOf;
            channel.byte = slot.byte;
            channel.intensity = slot.intensity;
        }
        type.channels.push_back(channel);
    }
    return type;
}
