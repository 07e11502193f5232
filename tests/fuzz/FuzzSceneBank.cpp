// Any cuelist recorded as a SceneBank file: every file written must read back
// consistently, and its frames must be what the player produced.
#include "../SceneBankDecoder.h"

#include "CuePlayer.h"
#include "SceneBankExport.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Times are kept to a few frames so one input records in microseconds, but
// every code and every negative value still reaches the player.
StepTime TimeFrom(const std::uint8_t* p) {
    auto raw = static_cast<std::int16_t>(p[0] | p[1] << 8);
    return raw < 0 ? raw / 4096 : raw % 200;
}

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::uint8_t chunk[1 << 16];
        while (std::size_t got = std::fread(chunk, 1, sizeof chunk, file))
            bytes.insert(bytes.end(), chunk, chunk + got);
        std::fclose(file);
    }
    return bytes;
}

std::string ScratchFile() {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/fuzz_scenebank." + std::to_string(getpid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CueSlots cueList;
    // Per step: slot, crossfade, duration, then levels repeated from a seed.
    constexpr std::size_t kStepBytes = 7;
    for (std::size_t at = 0; at + kStepBytes <= size && at < 8 * kStepBytes; at += kStepBytes) {
        DmxLevels levels;
        for (int i = 0; i < kChannelCount; ++i)
            levels[i] = static_cast<std::uint8_t>(data[at + 5] + i * data[at + 6]);
        cueList.PutStep(data[at] % 24, TimeFrom(data + at + 1), TimeFrom(data + at + 3), levels);
    }
    static const std::string path = ScratchFile();
    std::string error;
    if (!ExportSceneBank(cueList, path, error))
        std::abort();
    SceneBankRecording recording = DecodeSceneBank(ReadAll(path));
    if (!recording.error.empty())
        std::abort();

    dxCuePlayer player;
    player.Start(&cueList);
    DmxLevels frame{};
    std::size_t frames = 0;
    while (player.Next(kSceneBankFrameTime, frame)) {
        if (frames >= recording.frames.size() || recording.frames[frames] != frame)
            std::abort();
        ++frames;
    }
    if (frames != recording.frames.size() || recording.totalTime != 30 * frames)
        std::abort();
    return 0;
}
