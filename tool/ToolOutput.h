// What the tool prints goes through C stdio rather than iostreams: a program
// that includes <iostream> builds the standard streams and their locale
// before main, which costs more than all the work of --help or info.
#pragma once

#include <cstdio>
#include <string>

// False when the text could not be written in full.
inline bool Print(std::FILE* stream, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

inline bool PrintOut(const std::string& text) {
    return Print(stdout, text);
}

inline bool PrintError(const std::string& text) {
    return Print(stderr, text);
}
