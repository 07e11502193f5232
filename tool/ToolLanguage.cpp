#include "ToolLanguage.h"

#include <climits>
#include <clocale>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kTextDomain[] = "rv860ze-tool";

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

} // namespace

void UseUserLanguage() {
    std::setlocale(LC_CTYPE, "");
#ifdef LC_MESSAGES
    std::setlocale(LC_MESSAGES, "");
#endif
    bindtextdomain(kTextDomain, CatalogueFolder().c_str());
    textdomain(kTextDomain);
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
        if (digits > at + 1 && text.compare(digits, 2, "$s") == 0) {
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
