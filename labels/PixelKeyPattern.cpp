#include "PixelKeyPattern.h"

// GCC 12 warns inside <regex> itself when it is built with the sanitizers
// (a false -Wmaybe-uninitialized on the compiler's states); this file is
// the only one that instantiates it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <regex>

namespace {

class RegexPattern : public PixelKeyPattern {
public:
    explicit RegexPattern(std::regex regex) : m_regex(std::move(regex)) {}
    bool Finds(const std::string& key) const override { return std::regex_search(key, m_regex); }

private:
    std::regex m_regex;
};

} // namespace

std::unique_ptr<PixelKeyPattern> PixelKeyPattern::Make(const std::string& pattern) {
    try {
        return std::make_unique<RegexPattern>(std::regex(pattern, std::regex::ECMAScript));
    } catch (const std::regex_error&) {
        return nullptr;
    }
}
