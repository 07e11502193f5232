// What a fixture's channels are: an ordered list of named channels, each a
// coarse channel or one of the finer bytes of a coarse channel before it.
// The generic types every patch offers are built in; a patch adds its own.
#pragma once

#include <string>
#include <vector>

struct FixtureChannel {
    std::string name; // empty: a slot the fixture does not use
    // The number (from 1) within the type of the coarse channel this one is
    // a finer byte of; 0 for a coarse channel.
    int fineOf = 0;
    // 2 for the fine byte of a 16-bit value, 3 for the third byte of a 24-bit one.
    int byte = 1;
    // A channel that sets how bright the fixture is: what a level for the
    // fixture as a whole goes to.
    bool intensity = false;

    bool IsFine() const { return fineOf != 0; }
    bool operator==(const FixtureChannel& other) const;
    bool operator!=(const FixtureChannel& other) const { return !(*this == other); }
};

struct FixtureType {
    std::string name;
    std::vector<FixtureChannel> channels;

    int Footprint() const { return static_cast<int>(channels.size()); }
    bool operator==(const FixtureType& other) const;
    bool operator!=(const FixtureType& other) const { return !(*this == other); }
};

// Dimmer, RGB, RGBW, RGBA, RGBAW+UV, CMY and a moving head with 16-bit pan
// and tilt, in that order.
const std::vector<FixtureType>& BuiltInFixtureTypes();
const FixtureType* FindBuiltInFixtureType(const std::string& name);

// Why a type cannot be used, naming the channel; empty when it can. A type
// needs a name and channels, and each fine byte needs a coarse channel before
// it; a 24-bit byte needs the 16-bit byte of the same channel too.
std::string FixtureTypeProblem(const FixtureType& type);
