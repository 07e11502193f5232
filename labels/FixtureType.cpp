/*
 * Equality for fixture channels and types, the table of generic types, and the check that a type's
 * fine bytes make sense. The table is built on first use and then shared, so a lookup by name
 * returns a pointer into it rather than a copy. Channel references are numbers from 1 throughout,
 * while the vectors are indexed from 0; the check turns one into the other before it follows a
 * reference.
 */
#include "FixtureType.h"

bool FixtureChannel::operator==(const FixtureChannel& other) const {
    return name == other.name && fineOf == other.fineOf && byte == other.byte &&
           intensity == other.intensity;
}

bool FixtureType::operator==(const FixtureType& other) const {
    return name == other.name && channels == other.channels;
}

namespace {

// Fills the fields in declaration order: fineOf 0 and byte 1 are what FixtureTypeProblem expects
// of a coarse channel.
FixtureChannel Coarse(const char* name, bool intensity) {
    return FixtureChannel{name, 0, 1, intensity};
}

// Colour mixing without a dimmer of its own: the colours are its intensity.
FixtureType Colours(const char* name, std::initializer_list<const char*> colours) {
    FixtureType type{name, {}};
    for (const char* colour : colours)
        type.channels.push_back(Coarse(colour, true));
    return type;
}

std::vector<FixtureType> MakeBuiltInTypes() {
    // The fine entries refer to their coarse channel by its number in this list: Pan is 1 and Tilt
    // is 3. Inserting a channel ahead of them means changing these numbers too.
    FixtureType movingHead{"Moving head",
                           {Coarse("Pan", false),
                            {"Pan fine", 1, 2, false},
                            Coarse("Tilt", false),
                            {"Tilt fine", 3, 2, false},
                            Coarse("Dimmer", true),
                            Coarse("Shutter", false),
                            Coarse("Color", false),
                            Coarse("Gobo", false)}};
    // Subtractive mixing: a level darkens rather than lights.
    FixtureType cmy{"CMY",
                    {Coarse("Cyan", false), Coarse("Magenta", false), Coarse("Yellow", false)}};
    return {
        FixtureType{"Dimmer", {Coarse("Dimmer", true)}},
        Colours("RGB", {"Red", "Green", "Blue"}),
        Colours("RGBW", {"Red", "Green", "Blue", "White"}),
        Colours("RGBA", {"Red", "Green", "Blue", "Amber"}),
        Colours("RGBAW+UV", {"Red", "Green", "Blue", "Amber", "White", "UV"}),
        cmy,
        movingHead,
    };
}

} // namespace

const std::vector<FixtureType>& BuiltInFixtureTypes() {
    // Built once and kept until the program ends, so pointers handed out by FindBuiltInFixtureType
    // stay valid.
    static const std::vector<FixtureType> types = MakeBuiltInTypes();
    return types;
}

// The name must match exactly, case included; null when there is no such type.
const FixtureType* FindBuiltInFixtureType(const std::string& name) {
    for (const FixtureType& type : BuiltInFixtureTypes())
        if (type.name == name)
            return &type;
    return nullptr;
}

// Stops at the first problem. Channels are checked in order, so by the time a fine byte is looked
// at, those before it have passed.
std::string FixtureTypeProblem(const FixtureType& type) {
    if (type.name.empty())
        return "a fixture type needs a name";
    if (type.channels.empty())
        return "type '" + type.name + "' has no channels";
    for (std::size_t i = 0; i < type.channels.size(); ++i) {
        const FixtureChannel& channel = type.channels[i];
        std::string which = "type '" + type.name + "' channel " + std::to_string(i + 1);
        if (!channel.name.empty())
            which += " '" + channel.name + "'";
        if (!channel.IsFine()) {
            if (channel.byte != 1)
                return which + ": a coarse channel is byte 1";
            continue;
        }
        if (channel.name.empty())
            return which + ": an unused slot cannot be a fine channel";
        // i counts from 0, so the channel's own number is i + 1 and fineOf <= i means strictly
        // before it. For the second channel, i = 1, only 1 is allowed. This also keeps the index
        // below within the vector.
        if (channel.fineOf < 1 || channel.fineOf > static_cast<int>(i))
            return which + ": its coarse channel must come before it";
        const FixtureChannel& coarse = type.channels[channel.fineOf - 1];
        if (coarse.IsFine() || coarse.name.empty())
            return which + ": channel " + std::to_string(channel.fineOf) +
                   " is not a coarse channel";
        if (channel.byte != 2 && channel.byte != 3)
            return which + ": a fine channel is byte 2 or 3";
        // Byte 3 needs byte 2 somewhere after the coarse channel, before or after it.
        int sameByte = 0, byteTwo = 0;
        for (std::size_t k = 0; k < type.channels.size(); ++k) {
            const FixtureChannel& other = type.channels[k];
            if (other.fineOf != channel.fineOf)
                continue;
            // Only earlier channels count here, so a repeated byte is reported at its second
            // appearance, not at both.
            sameByte += k < i && other.byte == channel.byte;
            byteTwo += other.byte == 2;
        }
        if (sameByte)
            return which + ": channel " + std::to_string(channel.fineOf) + " has byte " +
                   std::to_string(channel.byte) + " twice";
        if (channel.byte == 3 && !byteTwo)
            return which + ": byte 3 needs byte 2 of channel " + std::to_string(channel.fineOf);
    }
    return "";
}
