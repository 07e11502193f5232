// Any file handed to a command that reads a show, through the same reader:
// it is refused with a message, or it becomes a show that builds (or is
// refused for its steps) and reads back.
#include "ShowFile.h"
#include "ShowImage.h"
#include "ShowJson.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::string ScratchFile() {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/fuzz_show_json." + std::to_string(getpid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = ScratchFile();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    if (size && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);

    // Shows are a few megabytes: made once, reset for each input as the tool
    // starts every command from a new show.
    static auto show = std::make_unique<Show>();
    static auto parsed = std::make_unique<Show>();
    static auto rebuilt = std::make_unique<Show>();
    static auto image = std::make_unique<ShowImage>();
    for (Show* fresh : {show.get(), rebuilt.get()}) {
        fresh->Reset();
        fresh->ClearMask();
    }
    std::string error;
    if (!ReadShowFile(path, *show, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (!BuildImage(*show, image->data()))
        return 0;
    ParseImage(*parsed, image->data());
    std::string again;
    if (!ApplyShowJsonText(ShowToJson(*parsed).dump(), *rebuilt, again))
        std::abort();
    return 0;
}
