/*
 * Takes, tests and drops the lock through flock on a descriptor of its own. Closing that
 * descriptor is what gives the lock up.
 */
#include "JournalLock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

bool JournalLock::Acquire(const std::string& path, std::string& error) {
    Release();
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "Cannot create '" + path + "': " + std::strerror(errno);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = "Cannot lock '" + path + "': " + std::strerror(errno);
        close(fd);
        return false;
    }
    // Set only once the lock is taken, so Held is not true for a file merely opened.
    m_fd = fd;
    m_path = path;
    return true;
}

void JournalLock::Release() {
    if (m_fd < 0)
        return;
    close(m_fd);
    m_fd = -1;
    m_path.clear();
}

void JournalLock::RemoveAndRelease() {
    // This comes before Release, which clears the path.
    if (m_fd >= 0)
        std::remove(m_path.c_str());
    Release();
}

bool JournalLock::HeldElsewhere(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Only EWOULDBLOCK means another holder; a lock taken by this test goes again with the close.
    bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}
