// What a channel pane shows of the patch for one DMX channel: the fixture
// that owns it and the name its type gives the channel. A channel no fixture
// owns has an empty fixture name.
#pragma once

#include <string>

struct ChannelLabel {
    std::string fixture;
    std::string channel;
    bool startsFixture = false; // the fixture's first channel

    bool Patched() const { return !fixture.empty(); }
};
