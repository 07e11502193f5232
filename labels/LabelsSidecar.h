// The labels of a settings file live in a file of their own beside it,
// NAME.labels.json for NAME.rvz, so the settings file stays exactly what
// the controller takes.
#pragma once

#include "ShowLabels.h"

#include <string>

// "show.labels.json" for "show.rvz" (the extension in any case); the name
// with ".labels.json" added for a name without that extension.
std::string LabelsSidecarPath(const std::string& showPath);

enum class SidecarRead {
    Absent,  // no labels file: the show has no labels
    Read,    // labels holds the file's labels
    Refused, // the file is there but unreadable or malformed; error says why
};

// labels should be empty.
SidecarRead ReadLabelsSidecar(const std::string& showPath, ShowLabels& labels, std::string& error);

// Replaces the labels file as a whole or not at all. Empty labels remove a
// labels file left from before, which would otherwise bring old labels back
// on the next Open. False, with the reason, when the file could not be
// written or removed.
bool WriteLabelsSidecar(const std::string& showPath, const ShowLabels& labels, std::string& error);
