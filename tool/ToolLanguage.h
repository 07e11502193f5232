// The tool's messages and help in the language the user asks for, through
// the C library's gettext (libintl where the C library lacks it) in the text
// domain rv860ze-tool. What scripts read (dump, info, fixture, device info,
// --version) is printed as it is and never passes through here.
#pragma once

#include <libintl.h>
#include <string>
#include <vector>

// Marks a text for the catalogue and gives it in the user's language.
#define _(text) gettext(text)
// Marks a text for the catalogue where it is only named (a help table's
// entry); it is translated where it is printed.
#define N_(text) text

// Takes the language for messages from the environment (LANGUAGE, then
// LC_ALL, LC_MESSAGES, LANG) and the catalogues from beside the program.
// Numbers keep the C locale's form: only messages and the characters the
// terminal shows follow the user's locale.
void UseUserLanguage();
// Whether UseUserLanguage found another language than English asked for;
// until it is called, none is.
bool UsesAnotherLanguage();

// text with each "%s" replaced by the next of values, and each "%N$s" by
// the Nth, so that a translation can put them in another order.
std::string Substituted(const std::string& text, const std::vector<std::string>& values);
