// Fixture definitions in the Open Fixture Library's JSON format (schema
// major version 12), as users download them: the modes of a definition,
// and the slots of one mode as the fixture takes them on DMX.
#pragma once

#include "FixtureType.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// One DMX slot of a mode. A switching channel shows the channel its
// trigger's default value selects, and remembers the trigger's slot.
struct OflSlot {
    int slot = 0;                   // from 1
    std::optional<std::string> key; // none: a slot the mode leaves unused
    std::string name;               // the channel's name, else its key
    int resolution = 8;             // a coarse channel's bits in this mode: 8, 16 or 24
    int fineOf = 0;                 // a fine byte: the slot of its coarse channel
    int byte = 1;                   // a fine byte: 2 or 3
    int switchedBy = 0;             // a switching channel: the slot of its trigger
    bool intensity = false;         // sets brightness (a colour does when nothing else does)

    bool IsFine() const { return fineOf != 0; }
};

struct OflMode {
    std::string name;
    std::vector<OflSlot> slots;
};

class OflDefinition {
public:
    // Takes the document as parsed with its key order kept (the order of
    // pixel groups counts). False, with the place named, for a document
    // that is not a fixture definition of this schema version.
    bool Read(const nlohmann::ordered_json& document, std::string& error);

    const std::string& FixtureName() const { return m_name; }
    // In the definition's order.
    std::vector<std::string> ModeNames() const;

    // The slots of the mode named name (or short-named so). False, with the
    // key named, for an unknown channel key, a fine channel without its
    // coarse one, a switching channel without its trigger, and every other
    // fault of the definition this mode runs into.
    bool ReadMode(const std::string& name, OflMode& mode, std::string& error) const;

private:
    nlohmann::ordered_json m_document;
    std::string m_name;
};

// Reads a definition file; false with the file and the fault named.
bool ReadOflFile(const std::string& path, OflDefinition& definition, std::string& error);

// The mode as a fixture type of the patch: fine bytes point at their coarse
// channel, unused slots stay unnamed.
FixtureType FixtureTypeFromOfl(const std::string& typeName, const OflMode& mode);
