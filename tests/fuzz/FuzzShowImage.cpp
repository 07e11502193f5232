// Any file opened as a show: read as rv860ze-tool reads it, then the show
// must build or be refused cleanly, and what it builds must read back as the
// same show. The summary read from the bytes must be the parsed show's.
#include "ShowFile.h"
#include "ShowImage.h"
#include "ShowSummary.h"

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

    // Shows and images are a few megabytes: they are made once and reused, as
    // the editor reuses its show for every Open.
    static auto image = std::make_unique<ShowImage>();
    static auto built = std::make_unique<ShowImage>();
    static auto rebuilt = std::make_unique<ShowImage>();
    static auto show = std::make_unique<Show>();
    static auto again = std::make_unique<Show>();
    std::string error;
    // Whatever the bytes, they are read or refused with a reason.
    if (!ReadShowFileImage(path, *image, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }

    ParseImage(*show, image->data());
    if (SummariseImage(image->data()) != SummariseShow(*show))
        std::abort();
    BuildResult result = BuildImage(*show, built->data());
    if (!result) {
        if (result.limit < 123 || result.limit > 126)
            std::abort();
        return 0;
    }
    // What a built image reads back as builds an image that reads back as the
    // same show: building and reading it once more gives the same bytes. The
    // first build need not be that fixed point: a step whose duration is the
    // no-time code ends its cuelist after its crossfade word was written, and
    // that word stays behind in a slot no cuelist owns.
    ParseImage(*again, built->data());
    if (!BuildImage(*again, rebuilt->data()))
        std::abort();
    ParseImage(*again, rebuilt->data());
    if (!BuildImage(*again, built->data()) || *built != *rebuilt)
        std::abort();
    return 0;
}
