// A whole file read into memory, with the one wording every program uses for
// a file that is missing or cannot be read.
#pragma once

#include <cstddef>
#include <string>

// "cannot read 'PATH': REASON"
std::string CannotReadMessage(const std::string& path, const std::string& reason);

// Reads the whole file into bytes. Refused, with the reason in error, when
// the file cannot be opened or read (a folder among them) or holds more than
// maxSize bytes; bytes is then unusable.
bool ReadFileBytes(const std::string& path, std::size_t maxSize, std::string& bytes,
                   std::string& error);
