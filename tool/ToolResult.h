// How every rv860ze-tool command ends: its exit status, and the one line on
// stderr that says why when it did not succeed.
#pragma once

#include "CoreMessages.h"
#include "ToolLanguage.h"
#include "ToolOutput.h"

#include <string>

constexpr int kSuccess = 0;
constexpr int kFailed = 1; // the work failed; nothing was written
constexpr int kUsage = 2;  // the command line was wrong

// reason is the tool's own message, translated, or one of the core's, which
// is translated here.
inline int Failed(const std::string& reason) {
    PrintError("rv860ze-tool: " + TranslatedCoreMessage(reason) + "\n");
    return kFailed;
}

inline int Usage(const std::string& reason) {
    PrintError("rv860ze-tool: " + reason + "\n" + _("Try 'rv860ze-tool --help'.") + "\n");
    return kUsage;
}

// A line on stderr for what was done other than asked; the command goes on.
inline void Warn(const std::string& warning) {
    PrintError("rv860ze-tool: " + Substituted(_("warning: %s"), {warning}) + "\n");
}
