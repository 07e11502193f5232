#include "FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

std::string CannotReadMessage(const std::string& path, const std::string& reason) {
    return "cannot read '" + path + "': " + reason;
}

bool ReadFileBytes(const std::string& path, std::size_t maxSize, std::string& bytes,
                   std::string& error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         std::fclose);
    if (!file) {
        error = CannotReadMessage(path, std::strerror(errno));
        return false;
    }
    bytes.clear();
    // One read past the limit tells a file of exactly maxSize bytes from a
    // longer one without asking for its size, which a pipe does not have.
    char chunk[1 << 16];
    while (bytes.size() <= maxSize) {
        std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.append(chunk, got);
        if (got < sizeof chunk)
            break;
    }
    // A folder opens, and its first read fails with EISDIR.
    if (std::ferror(file.get())) {
        error = CannotReadMessage(path, std::strerror(errno));
        return false;
    }
    if (bytes.size() > maxSize) {
        error = CannotReadMessage(path, "larger than any show (" + std::to_string(maxSize >> 20) +
                                            " MiB at most)");
        return false;
    }
    return true;
}
