// The language the desktop asks the program's texts in, read as gettext
// reads it: the first entry of LANGUAGE, else LC_ALL, LC_MESSAGES, LANG.
#pragma once

#include <functional>
#include <string>

// variable gives an environment variable's value, empty when it is unset.
std::string FirstDesktopLanguage(const std::function<std::string(const char*)>& variable);
// Whether that language is the one the texts are written in, so that no
// catalogue is needed: English, or none (empty, C or POSIX).
bool IsSourceLanguage(const std::string& language);
// Both, on the process's own environment.
bool DesktopAsksForSourceLanguage();
