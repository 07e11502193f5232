/*
 * Takes the first language set in the environment and tests whether it means English; the lookup
 * is passed in, so only the last function touches the real environment.
 */
#include "DesktopLanguage.h"

#include <cstdlib>

std::string FirstDesktopLanguage(const std::function<std::string(const char*)>& variable) {
    std::string languages = variable("LANGUAGE");
    // Without a colon, find gives npos and substr keeps the whole value; "de:en" gives "de".
    if (!languages.empty())
        return languages.substr(0, languages.find(':'));
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::string value = variable(name); !value.empty())
            return value;
    return {};
}

// "en_GB.UTF-8@euro" is English; "C.UTF-8" is no language at all.
bool IsSourceLanguage(const std::string& language) {
    std::string name = language.substr(0, language.find_first_of(".@"));
    // The underscore keeps longer codes such as "enm" from passing as English.
    return name.empty() || name == "C" || name == "POSIX" || name == "en" ||
           name.rfind("en_", 0) == 0;
}

bool DesktopAsksForSourceLanguage() {
    return IsSourceLanguage(FirstDesktopLanguage([](const char* name) {
        // getenv returns null for an unset variable, and a std::string cannot be built from null.
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    }));
}
