// "cuelist 2: steps 4, 5 and 9" in the user's language: the steps a
// settings file leaves out, numbered as the user sees them.
#pragma once

#include "StepGaps.h"

#include <string>

std::string UnwrittenStepsText(const UnwrittenSteps& steps);
