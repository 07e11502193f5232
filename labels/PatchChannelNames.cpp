#include "PatchChannelNames.h"

// A slot the type leaves unused is named by its fixture alone.
std::map<int, std::string> PatchChannelNames(const Patch& patch) {
    std::map<int, std::string> names;
    std::vector<std::optional<PatchedChannel>> map = patch.ChannelMap();
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (!map[i])
            continue;
        std::string name = patch.Fixtures()[map[i]->fixture].name;
        if (!map[i]->details->name.empty())
            name += " " + map[i]->details->name;
        names[static_cast<int>(i) + 1] = name;
    }
    return names;
}
