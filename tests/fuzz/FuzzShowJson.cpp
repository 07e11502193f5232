// Any text handed to `rv860ze-tool build`: it is refused with a message, or
// it becomes a show that builds (or is refused for its steps) and reads back.
#include "ShowImage.h"
#include "ShowJson.h"

#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded())
        return 0;
    // Shows are a few megabytes: made once, reset for each input as the tool
    // starts every build from a new show.
    static auto show = std::make_unique<Show>();
    static auto parsed = std::make_unique<Show>();
    static auto rebuilt = std::make_unique<Show>();
    static auto image = std::make_unique<ShowImage>();
    for (Show* fresh : {show.get(), rebuilt.get()}) {
        fresh->Reset();
        fresh->ClearMask();
    }
    std::string error;
    if (!ApplyShowJson(document, *show, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (!BuildImage(*show, image->data()))
        return 0;
    ParseImage(*parsed, image->data());
    std::string again;
    if (!ApplyShowJson(nlohmann::json::parse(ShowToJson(*parsed).dump()), *rebuilt, again))
        std::abort();
    return 0;
}
