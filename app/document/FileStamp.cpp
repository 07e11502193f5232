/*
 * Reads size and modification time through error codes, so a failed query gives the default stamp,
 * not an exception.
 */
#include "FileStamp.h"

#include <system_error>

FileStamp FileStamp::Of(const std::string& path) {
    FileStamp stamp;
    std::error_code ec;
    stamp.size = std::filesystem::file_size(path, ec);
    if (ec)
        return {};
    stamp.modified = std::filesystem::last_write_time(path, ec);
    if (ec)
        return {};
    stamp.exists = true;
    return stamp;
}
