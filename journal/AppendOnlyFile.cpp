#include "AppendOnlyFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

bool AppendOnlyFile::Fail(const char* what, std::string& error) const {
    error = std::string(what) + " '" + m_path + "': " + std::strerror(errno);
    return false;
}

bool AppendOnlyFile::Open(const std::string& path, std::string& error) {
    Close();
    m_path = path;
    m_fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    return m_fd >= 0 || Fail("Cannot open", error);
}

// A short write (a full disk) goes on from where it stopped, so a record is
// either all there or cut off at the end, never missing in the middle.
bool AppendOnlyFile::Append(const std::uint8_t* data, std::size_t size, std::string& error) {
    while (size > 0) {
        ssize_t written = write(m_fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = ENOSPC;
        if (written <= 0)
            return Fail("Cannot write", error);
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool AppendOnlyFile::Sync(std::string& error) {
    return fsync(m_fd) == 0 || Fail("Cannot write", error);
}

void AppendOnlyFile::Close() {
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}
