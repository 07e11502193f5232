// Any text handed to `rv860ze-tool fixture` or the editor's import: it is
// refused with a message, or every mode it reads becomes a fixture type
// the patch takes.
#include "OflFixture.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::ordered_json document =
        nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (document.is_discarded())
        return 0;
    OflDefinition definition;
    std::string error;
    if (!definition.Read(document, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    for (const std::string& name : definition.ModeNames()) {
        OflMode mode;
        error.clear();
        if (!definition.ReadMode(name, mode, error)) {
            if (error.empty())
                std::abort();
            continue;
        }
        if (!mode.slots.empty() && !FixtureTypeProblem(FixtureTypeFromOfl("T", mode)).empty())
            std::abort();
    }
    return 0;
}
