/*
 * Keeps the fixtures and the patch's own types consistent, so that lookups need no error paths.
 * Check is the gate: Add and Replace store a fixture only when its type is known, its channels lie
 * within 1 to 512 and none belongs to another. RemoveType keeps a type while a fixture names it,
 * which is why ChannelAt, ChannelMap and IntensityChannels use FindType's result without a null
 * test. Pointers to own types, PatchedChannel::details among them, lead into m_types and hold only
 * until the next AddType or RemoveType.
 */
#include "Patch.h"

#include "FineChannels.h"

#include <algorithm>

namespace {

std::string ChannelRange(int first, int last) {
    return first == last ? "channel " + std::to_string(first)
                         : "channels " + std::to_string(first) + "-" + std::to_string(last);
}

PatchResult Refused(PatchProblem problem, std::string message, int first = 0, int last = 0) {
    return PatchResult{problem, first, last, std::move(message)};
}

} // namespace

const FixtureType* Patch::FindType(const std::string& name) const {
    // AddType refuses a name found here, so no own type can hide behind a built-in one of the same
    // name.
    if (const FixtureType* builtIn = FindBuiltInFixtureType(name))
        return builtIn;
    for (const FixtureType& type : m_types)
        if (type.name == name)
            return &type;
    return nullptr;
}

PatchResult Patch::AddType(const FixtureType& type) {
    std::string problem = FixtureTypeProblem(type);
    if (!problem.empty())
        return Refused(PatchProblem::BadType, problem);
    if (FindType(type.name))
        return Refused(PatchProblem::BadType, "there is a type '" + type.name + "' already");
    m_types.push_back(type);
    return {};
}

PatchResult Patch::RemoveType(const std::string& name) {
    // Fixtures refer to their type by name alone, so this test has to come before the erase.
    for (const Fixture& fixture : m_fixtures)
        if (fixture.type == name)
            return Refused(PatchProblem::TypeInUse,
                           "type '" + name + "' is used by '" + fixture.name + "'");
    auto found = std::find_if(m_types.begin(), m_types.end(),
                              [&](const FixtureType& type) { return type.name == name; });
    // A built-in type that no fixture uses ends here as well, since m_types holds only the patch's
    // own.
    if (found == m_types.end())
        return Refused(PatchProblem::BadType, "the patch has no type '" + name + "' of its own");
    m_types.erase(found);
    return {};
}

PatchResult Patch::Check(const Fixture& fixture, int ignoreIndex) const {
    const FixtureType* type = FindType(fixture.type);
    if (!type)
        return Refused(PatchProblem::BadType,
                       "'" + fixture.name + "': there is no type '" + fixture.type + "'");
    if (fixture.start < 1 || fixture.start > kChannelCount)
        return Refused(PatchProblem::StartOutOfRange,
                       "'" + fixture.name + "': the first channel must be 1 to 512, not " +
                           std::to_string(fixture.start));
    // The last channel is inclusive: start 510 with 6 channels gives 515, and the refusal then
    // reports 513 to 515 as the channels at fault.
    int last = fixture.start + type->Footprint() - 1;
    if (last > kChannelCount)
        return Refused(PatchProblem::PastLastChannel,
                       "'" + fixture.name + "' needs " + ChannelRange(fixture.start, last) +
                           ", past channel 512",
                       kChannelCount + 1, last);
    for (int i = 0; i < static_cast<int>(m_fixtures.size()); ++i) {
        // Without this skip, a fixture moved by less than its own length would clash with its old
        // place.
        if (i == ignoreIndex)
            continue;
        const Fixture& other = m_fixtures[i];
        int otherLast = other.start + FindType(other.type)->Footprint() - 1;
        // The shared range runs from the later start to the earlier end, and is empty when first
        // exceeds shared. Channels 10-13 against 12-15 share 12-13; against 14-17 they give 14 and
        // 13, so no overlap.
        int first = std::max(fixture.start, other.start), shared = std::min(last, otherLast);
        if (first <= shared)
            return Refused(PatchProblem::Overlap,
                           "'" + fixture.name + "' would share " + ChannelRange(first, shared) +
                               " with '" + other.name + "'",
                           first, shared);
    }
    return {};
}

PatchResult Patch::Add(const Fixture& fixture) {
    // No index is -1, so the new fixture is held against all those present.
    PatchResult result = Check(fixture, -1);
    if (result.Ok())
        m_fixtures.push_back(fixture);
    return result;
}

PatchResult Patch::Replace(int index, const Fixture& fixture) {
    PatchResult result = Check(fixture, index);
    if (result.Ok())
        m_fixtures.at(index) = fixture;
    return result;
}

void Patch::Remove(int index) {
    if (index >= 0 && index < static_cast<int>(m_fixtures.size()))
        m_fixtures.erase(m_fixtures.begin() + index);
}

void Patch::Reorder(int from, int to) {
    Fixture moved = m_fixtures.at(from);
    m_fixtures.erase(m_fixtures.begin() + from);
    // The place is counted after the removal: with three fixtures, moving 0 to 2 leaves two and
    // inserts at their end. The clamp turns a place too far either way into the first or last.
    m_fixtures.insert(m_fixtures.begin() + std::clamp(to, 0, static_cast<int>(m_fixtures.size())),
                      std::move(moved));
}

std::optional<PatchedChannel> Patch::ChannelAt(int dmxChannel) const {
    for (int i = 0; i < static_cast<int>(m_fixtures.size()); ++i) {
        const Fixture& fixture = m_fixtures[i];
        const FixtureType* type = FindType(fixture.type);
        // Negative when the fixture starts above dmxChannel. As fixtures never overlap, the first
        // match is the only one.
        int offset = dmxChannel - fixture.start;
        if (offset >= 0 && offset < type->Footprint())
            return PatchedChannel{i, offset, &type->channels[offset]};
    }
    return std::nullopt;
}

std::vector<std::optional<PatchedChannel>> Patch::ChannelMap() const {
    // Entries start out as free. Check has kept each fixture within the channels, so the writes
    // below stay inside the map.
    std::vector<std::optional<PatchedChannel>> map(kChannelCount);
    for (int i = 0; i < static_cast<int>(m_fixtures.size()); ++i) {
        const FixtureType* type = FindType(m_fixtures[i].type);
        for (int k = 0; k < type->Footprint(); ++k)
            map[m_fixtures[i].start - 1 + k] = PatchedChannel{i, k, &type->channels[k]};
    }
    return map;
}

std::vector<int> Patch::IntensityChannels(int index) const {
    const Fixture& fixture = m_fixtures.at(index);
    const FixtureType* type = FindType(fixture.type);
    std::vector<int> channels;
    for (int k = 0; k < type->Footprint(); ++k)
        if (type->channels[k].intensity)
            channels.push_back(fixture.start + k);
    return channels;
}

Mask16Table WithFineChannels(const Patch& patch, const std::string& typeName,
                             const Mask16Table& table) {
    // The work is done on distances from a channel to its fine byte, with 0 for none, and turned
    // back into a table at the end.
    std::array<int, kChannelCount> offsets;
    for (int i = 0; i < kChannelCount; ++i)
        offsets[i] = ShownOffset(table[i]);
    const FixtureType* type = patch.FindType(typeName);
    for (const Fixture& fixture : patch.Fixtures()) {
        // An unknown type changes no offsets.
        if (!type || fixture.type != typeName)
            continue;
        for (int k = 0; k < type->Footprint(); ++k) {
            const FixtureChannel& channel = type->channels[k];
            if (!channel.IsFine() || channel.byte != 2)
                continue;
            // start and fineOf both count from 1, the offsets from 0. A fixture at 10 whose second
            // channel (k = 1) is fine of its first gives coarse 9, fine 10 and the offset 1.
            int coarse = fixture.start - 1 + channel.fineOf - 1, fine = fixture.start - 1 + k;
            offsets[coarse] = fine - coarse;
            // The fine byte must not keep an offset of its own from the old table.
            offsets[fine] = 0;
        }
    }
    Mask16Table result;
    AssignFineChannels(offsets, result);
    return result;
}
