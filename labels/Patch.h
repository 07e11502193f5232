// The patch: which fixture sits on which DMX channels. Fixtures keep the
// order the user gave them, and their number in it (from 1) is how the
// keypad names them. Each fixture has a type, built in or one of the
// patch's own, and no two fixtures share a channel.
#pragma once

#include "FixtureType.h"
#include "ShowTypes.h"

#include <optional>
#include <string>
#include <vector>

struct Fixture {
    std::string name;
    int start = 1; // its first DMX channel, 1..512
    std::string type;

    bool operator==(const Fixture& other) const {
        return name == other.name && start == other.start && type == other.type;
    }
    bool operator!=(const Fixture& other) const { return !(*this == other); }
};

enum class PatchProblem {
    None,
    BadType,         // the type is unknown, or a new type is malformed or its name taken
    TypeInUse,       // a type that fixtures still use cannot go
    StartOutOfRange, // the first channel is not 1..512
    PastLastChannel, // the fixture's channels run beyond 512
    Overlap,         // some of its channels belong to another fixture
};

// What a change to the patch came to: refused changes leave the patch as
// it was and say why in message, naming the channels.
struct PatchResult {
    PatchProblem problem = PatchProblem::None;
    int firstChannel = 0, lastChannel = 0; // the channels at fault, when any
    std::string message;

    bool Ok() const { return problem == PatchProblem::None; }
};

// A DMX channel the patch gives to a fixture.
struct PatchedChannel {
    int fixture;                   // index into Fixtures()
    int channel;                   // index into the type's channels
    const FixtureChannel* details; // owned by the type
};

class Patch {
public:
    const std::vector<Fixture>& Fixtures() const { return m_fixtures; }
    const std::vector<FixtureType>& OwnTypes() const { return m_types; }
    bool Empty() const { return m_fixtures.empty() && m_types.empty(); }

    // A built-in type or one of the patch's own; null when there is none.
    const FixtureType* FindType(const std::string& name) const;

    // Names must differ from the built-in ones and from each other.
    PatchResult AddType(const FixtureType& type);
    PatchResult RemoveType(const std::string& name);

    PatchResult Add(const Fixture& fixture);
    // Renames, moves or retypes fixture index in one go.
    PatchResult Replace(int index, const Fixture& fixture);
    void Remove(int index);
    // Moves a fixture to another place in the order (its number changes).
    void Reorder(int from, int to);
    // Whether fixture would fit in the patch if it took the place of
    // fixture ignoreIndex (-1: as a new one).
    PatchResult Check(const Fixture& fixture, int ignoreIndex) const;

    // Nothing when dmxChannel (1..512) is free.
    std::optional<PatchedChannel> ChannelAt(int dmxChannel) const;
    // ChannelAt for every channel at once, index 0 for channel 1: what a
    // view of all 512 channels looks up, at the cost of one pass.
    std::vector<std::optional<PatchedChannel>> ChannelMap() const;
    // The DMX channels of fixture index's intensity channels, in order.
    std::vector<int> IntensityChannels(int index) const;

    bool operator==(const Patch& other) const {
        return m_fixtures == other.m_fixtures && m_types == other.m_types;
    }
    bool operator!=(const Patch& other) const { return !(*this == other); }

private:
    std::vector<Fixture> m_fixtures;
    std::vector<FixtureType> m_types;
};

// table with the fine channels of every fixture of type typeName put in:
// each coarse channel with a 16-bit fine byte points at it. The 24-bit bytes
// have no place in the table. Entries of other channels stay as they are.
Mask16Table WithFineChannels(const Patch& patch, const std::string& typeName,
                             const Mask16Table& table);
