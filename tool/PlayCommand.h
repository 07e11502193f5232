// rv860ze-tool play: a cuelist in real time to an OLA universe.
#pragma once

#include <string>
#include <vector>

// "play SHOW --cuelist N [--from STEP] [--universe U] [--loop]". Returns the
// tool's exit status: 0 played to the end or stopped by SIGINT/SIGTERM,
// 1 failed, 2 usage error.
int RunPlay(const std::vector<std::string>& args);
