// Numbers given on the command line, as the commands take them.
#pragma once

#include <string>

// A whole decimal number from min to max.
inline bool ParseNumber(const std::string& text, unsigned long min, unsigned long max,
                        unsigned long& number) {
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    number = std::stoul(text);
    return number >= min && number <= max;
}
