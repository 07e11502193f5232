/*
 * Checks how placeholders in a message are replaced by values, in order or by number.
 */
#include "ToolLanguage.h"

#include <gtest/gtest.h>

namespace {

struct SubstitutionCase {
    const char* text;
    std::vector<std::string> values;
    const char* substituted;
};

// Numbers count from 1, so %2$s takes the second value. A placeholder whose value does not exist
// becomes nothing, while an overlong number or an unknown letter leaves the text as it stands.
TEST(Substituted, PutsValuesInOrderOrWhereATranslationNumbersThem) {
    const SubstitutionCase cases[] = {
        {"cuelist %s has no step %s", {"5", "1"}, "cuelist 5 has no step 1"},
        {"%2$s von %1$s", {"3", "7"}, "7 von 3"},
        {"%1$s, %1$s", {"a"}, "a, a"},
        // A value is put in as it is, even when it looks like a placeholder.
        {"'%s': %s", {"%s.rvz", "100%"}, "'%s.rvz': 100%"},
        {"100%% of %s", {"x"}, "100% of x"},
        {"ends in %", {}, "ends in %"},
        {"%d and %", {"x"}, "%d and %"},
        {"%s and %s", {"one"}, "one and "},
        {"%0$s", {"x"}, ""},
        {"%123456789012345678901$s", {"x"}, "%123456789012345678901$s"},
    };
    for (const SubstitutionCase& c : cases)
        EXPECT_EQ(Substituted(c.text, c.values), c.substituted) << c.text;
}

} // namespace
