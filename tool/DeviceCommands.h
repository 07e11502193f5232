// rv860ze-tool device ...: a controller on USB, through the editor's device link.
#pragma once

#include <string>
#include <vector>

// "device info", "device import -o SHOW.rvz" or "device export SHOW.rvz".
// Returns the tool's exit status: 0 success, 1 failed, 2 usage error.
int RunDevice(const std::vector<std::string>& args);
