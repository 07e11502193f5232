#include "SceneBankExport.h"

#include "CuePlayer.h"
#include "DmxRecorder.h"

#include <cstdio>

namespace {
// How many frames go by between two questions to the progress hook: about
// 2 s of recording, a few milliseconds of work even in a crossfade.
constexpr std::uint32_t kFramesPerProgress = 64;
} // namespace

bool ExportSceneBank(const CueSlots& cueList, const std::string& path, std::string& error) {
    return ExportSceneBank(cueList, path, error, {}) == SceneBankResult::Written;
}

// A canceled recorder is dropped unclosed, which discards its file.
SceneBankResult ExportSceneBank(const CueSlots& cueList, const std::string& path,
                                std::string& error, const SceneBankProgress& progress) {
    dxDmxRecorder recorder(1);
    dxCuePlayer player;
    player.Start(&cueList);
    DmxLevels frame{};
    if (!recorder.Create(path)) {
        error = recorder.Error();
        return SceneBankResult::Failed;
    }
    std::int64_t recordedMs = 0;
    std::uint32_t sinceProgress = 0;
    while (player.Next(kSceneBankFrameTime, frame)) {
        // A held step is mixed and encoded once, not once per frame.
        const std::uint32_t frames = 1 + player.SkipRepeats(kSceneBankFrameTime);
        recorder.WriteFrames(0, frame.data(), kSceneBankFrameTime, frames);
        recordedMs += std::int64_t{frames} * kSceneBankFrameTime;
        sinceProgress += frames;
        if (progress && sinceProgress >= kFramesPerProgress) {
            sinceProgress = 0;
            if (!progress(recordedMs))
                return SceneBankResult::Canceled;
        }
    }
    if (!recorder.Close()) {
        error = recorder.Error();
        return SceneBankResult::Failed;
    }
    return SceneBankResult::Written;
}

std::string SceneBankFileName(int cueListIndex) {
    char name[32];
    std::snprintf(name, sizeof name, "SHOW_%02d_.S%02d", cueListIndex + 1, cueListIndex + 1);
    return name;
}
