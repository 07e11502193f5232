/*
 * Plays the cuelist through a player, hands each mixed frame with its repeat count to a
 * one-universe recorder, and closes the recorder to complete the file.
 */
#include "SceneBankExport.h"

#include "CuePlayer.h"
#include "DmxRecorder.h"

#include <cstdio>

bool ExportSceneBank(const CueSlots& cueList, const std::string& path, std::string& error) {
    dxDmxRecorder recorder(1);
    dxCuePlayer player;
    player.Start(&cueList);
    DmxLevels frame{};
    if (!recorder.Create(path)) {
        error = recorder.Error();
        return false;
    }
    while (player.Next(kSceneBankFrameTime, frame)) {
        // A held step is mixed and encoded once, not once per frame.
        const std::uint32_t frames = 1 + player.SkipRepeats(kSceneBankFrameTime);
        recorder.WriteFrames(0, frame.data(), kSceneBankFrameTime, frames);
    }
    // Frame writes return nothing, so a write that failed during the loop is reported here.
    if (!recorder.Close()) {
        error = recorder.Error();
        return false;
    }
    return true;
}

std::string SceneBankFileName(int cueListIndex) {
    char name[32];
    std::snprintf(name, sizeof name, "SHOW_%02d_.S%02d", cueListIndex + 1, cueListIndex + 1);
    return name;
}
