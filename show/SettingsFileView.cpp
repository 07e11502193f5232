#include "SettingsFileView.h"

#include "SettingsFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The image's pages of a regular file that holds one, or nullptr.
void* MapImage(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status;
    void* mapped = nullptr;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size >= static_cast<off_t>(kImageSize)) {
        mapped = mmap(nullptr, kImageSize, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped == MAP_FAILED)
            mapped = nullptr;
    }
    close(fd);
    return mapped;
}

} // namespace

SettingsFileView::~SettingsFileView() {
    Close();
}

void SettingsFileView::Close() {
    if (m_mapped)
        munmap(m_mapped, kImageSize);
    m_mapped = nullptr;
    m_read.reset();
    m_data = nullptr;
}

bool SettingsFileView::Open(const std::string& path, std::string& error) {
    Close();
    m_mapped = MapImage(path);
    if (m_mapped) {
        m_data = static_cast<const std::uint8_t*>(m_mapped);
        return true;
    }
    // Whatever cannot be mapped, refusals included, is read as
    // ReadSettingsFile reads it, which also gives the reasons.
    m_read = ReadSettingsFile(path, error);
    if (!m_read)
        return false;
    m_data = m_read->data();
    return true;
}
