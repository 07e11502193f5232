// A pixel group's name pattern in a fixture definition: a regular
// expression (ECMAScript) that the keys of its pixels contain a match of.
#pragma once

#include <memory>
#include <string>

class PixelKeyPattern {
public:
    virtual ~PixelKeyPattern() = default;
    // Null when pattern is not a regular expression.
    static std::unique_ptr<PixelKeyPattern> Make(const std::string& pattern);
    virtual bool Finds(const std::string& key) const = 0;
};
