/*
 * Words the steps a cuelist would lose as a short phrase, turning slots counted from 0 into
 * numbers counted from 1.
 */
#include "UnwrittenStepsText.h"

#include "ToolLanguage.h"

std::string UnwrittenStepsText(const UnwrittenSteps& steps) {
    std::string numbers;
    for (std::size_t i = 0; i < steps.slots.size(); ++i) {
        if (i > 0)
            // TRANSLATORS: between the last two numbers of a list, "4, 5 and 9".
            numbers += i + 1 == steps.slots.size() ? _(" and ") : ", ";
        numbers += std::to_string(steps.slots[i] + 1);
    }
    // The number of slots, not their values, picks singular or plural.
    return Substituted(ngettext("cuelist %s: step %s", "cuelist %s: steps %s", steps.slots.size()),
                       {std::to_string(steps.cueList + 1), numbers});
}
