// What tells a file that another program rewrote from the one the editor
// read or wrote: its size and its modification time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};

    // A missing file has the stamp of no file.
    static FileStamp Of(const std::string& path);

    bool operator==(const FileStamp& other) const {
        return exists == other.exists && size == other.size && modified == other.modified;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};
