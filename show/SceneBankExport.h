// Records one cuelist, run once from its first step to its last, as a
// SceneBank file of 30 ms frames on universe 0.
#pragma once

#include "CuePlayer.h"
#include "CueSlots.h"

#include <string>

constexpr unsigned kSceneBankFrameTime = kPlayerFrameMs;

// False, with the reason in error, when the file cannot be written; the
// target is then left as it was.
bool ExportSceneBank(const CueSlots& cueList, const std::string& path, std::string& error);

// The name proposed for cuelist index c (0..29): "SHOW_03_.S03" for c = 2.
std::string SceneBankFileName(int cueListIndex);
