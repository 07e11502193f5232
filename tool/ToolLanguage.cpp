#include "ToolLanguage.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kTextDomain[] = "rv860ze-tool";

bool g_anotherLanguage = false;

std::string ProgramDirectory() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    std::string program(path, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/'));
}

bool IsDirectory(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// share/locale of the installed tree, else the build tree's locale folder
// beside the program's own.
std::string CatalogueFolder() {
    std::string above = ProgramDirectory() + "/..";
    std::string installed = above + "/" RV_LOCALE_DIR;
    return IsDirectory(installed) ? installed : above + "/locale";
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsEnglishOrC(const std::string& language) {
    return language.empty() || language == "C" || language == "POSIX" ||
           language.compare(0, 2, "C.") == 0 || language.compare(0, 2, "en") == 0;
}

// Whether gettext would look for a catalogue other than English, by its own
// rules: the locale's name (LC_ALL, then LC_MESSAGES, then LANG), and in
// any locale but "C" the list LANGUAGE names. Most runs are English, often
// in a script; they are spared loading the locale and binding the
// catalogues, a tenth of a millisecond on a start of one.
bool AsksForATranslation() {
    std::string locale = Environment("LC_ALL");
    if (locale.empty())
        locale = Environment("LC_MESSAGES");
    if (locale.empty())
        locale = Environment("LANG");
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return false;
    std::string languages = Environment("LANGUAGE");
    if (languages.empty())
        return !IsEnglishOrC(locale);
    for (std::size_t at = 0; at <= languages.size();) {
        std::size_t colon = std::min(languages.find(':', at), languages.size());
        if (!IsEnglishOrC(languages.substr(at, colon - at)))
            return true;
        at = colon + 1;
    }
    return false;
}

} // namespace

void UseUserLanguage() {
    if (!AsksForATranslation())
        return;
    std::setlocale(LC_CTYPE, "");
#ifdef LC_MESSAGES
    std::setlocale(LC_MESSAGES, "");
#endif
    bindtextdomain(kTextDomain, CatalogueFolder().c_str());
    textdomain(kTextDomain);
    g_anotherLanguage = true;
}

bool UsesAnotherLanguage() {
    return g_anotherLanguage;
}

std::string Substituted(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            out += text[at];
            continue;
        }
        std::size_t digits = at + 1;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
            ++digits;
        std::size_t index = 0;
        // "%N$s" numbers one of a few values: no frame has more than five.
        if (digits > at + 1 && digits <= at + 3 && text.compare(digits, 2, "$s") == 0) {
            index = std::stoul(text.substr(at + 1, digits - at - 1)) - 1;
            at = digits + 1;
        } else if (text.compare(at + 1, 1, "s") == 0) {
            index = next++;
            at += 1;
        } else {
            // "%%" is one percent sign; a lone one stays as it is.
            out += '%';
            at += text.compare(at + 1, 1, "%") == 0;
            continue;
        }
        if (index < values.size())
            out += values[index];
    }
    return out;
}
