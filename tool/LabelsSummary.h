// The lines `info` adds for a show's labels, after the lines it always
// prints, so that scripts reading those see them unchanged.
#pragma once

#include "ShowLabels.h"

#include <string>

// Nothing for a show without labels; else a count line, then a line per
// fixture and per named cuelist.
std::string LabelsSummaryText(const ShowLabels& labels);
