// Any file opened as a show: read as the editor's Open does, then the show
// must build or be refused cleanly, and what it builds must read back as the
// same show.
#include "SettingsFile.h"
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
    return std::string(dir ? dir : "/tmp") + "/fuzz_show_image." + std::to_string(getpid());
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

    auto image = std::make_unique<ShowImage>();
    std::string error;
    bool read = ReadSettingsFile(path, *image, error);
    if (read != (size >= kImageSize))
        std::abort();
    if (!read)
        return 0;

    auto show = std::make_unique<Show>();
    ParseImage(*show, image->data());
    auto built = std::make_unique<ShowImage>();
    BuildResult result = BuildImage(*show, built->data());
    if (!result) {
        if (result.limit < 123 || result.limit > 126)
            std::abort();
        return 0;
    }
    auto again = std::make_unique<Show>();
    ParseImage(*again, built->data());
    auto rebuilt = std::make_unique<ShowImage>();
    if (!BuildImage(*again, rebuilt->data()))
        std::abort();
    auto third = std::make_unique<Show>();
    ParseImage(*third, rebuilt->data());
    if (ShowToJson(*again) != ShowToJson(*third))
        std::abort();
    return 0;
}
