// How every rv860ze-tool command ends: its exit status, and the one line on
// stderr that says why when it did not succeed.
#pragma once

#include "ToolOutput.h"

#include <string>

constexpr int kSuccess = 0;
constexpr int kFailed = 1; // the work failed; nothing was written
constexpr int kUsage = 2;  // the command line was wrong

inline int Failed(const std::string& reason) {
    PrintError("rv860ze-tool: " + reason + "\n");
    return kFailed;
}

inline int Usage(const std::string& reason) {
    PrintError("rv860ze-tool: " + reason + "\nTry 'rv860ze-tool --help'.\n");
    return kUsage;
}
