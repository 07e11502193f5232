// Records one cuelist, run once from its first step to its last, as a
// SceneBank file of 30 ms frames on universe 0.
#pragma once

#include "CuePlayer.h"
#include "CueSlots.h"

#include <cstdint>
#include <functional>
#include <string>

constexpr unsigned kSceneBankFrameTime = kPlayerFrameMs;

enum class SceneBankResult {
    Written,
    Failed,   // the file could not be written; error says why
    Canceled, // the progress hook said stop
};

// Asked now and then during a recording with the milliseconds recorded so
// far; false cancels it.
using SceneBankProgress = std::function<bool(std::int64_t recordedMs)>;

// False, with the reason in error, when the file cannot be written; the
// target is then left as it was.
bool ExportSceneBank(const CueSlots& cueList, const std::string& path, std::string& error);
// The same with a progress hook. A canceled recording, like a failed one,
// leaves the target as it was.
SceneBankResult ExportSceneBank(const CueSlots& cueList, const std::string& path,
                                std::string& error, const SceneBankProgress& progress);

// The name proposed for cuelist index c (0..29): "SHOW_03_.S03" for c = 2.
std::string SceneBankFileName(int cueListIndex);
