// A settings file's image looked at where it lies: a regular file is mapped,
// so nothing is copied and only the pages looked at are brought in, while
// anything else (a pipe, a device) is read into memory. For programs that
// open a show to look at a few of its tables, and open it once: a page
// brought in costs more than the reading of it.
#pragma once

#include "ShowImage.h"

#include <memory>
#include <string>

class SettingsFileView {
public:
    SettingsFileView() = default;
    SettingsFileView(const SettingsFileView&) = delete;
    SettingsFileView& operator=(const SettingsFileView&) = delete;
    ~SettingsFileView();

    // Refused as ReadSettingsFile refuses, with the same reason in error.
    bool Open(const std::string& path, std::string& error);
    // The image's kImageSize bytes, while the last Open stands.
    const std::uint8_t* data() const { return m_data; }

private:
    void Close();

    void* m_mapped = nullptr;
    std::unique_ptr<ShowImage> m_read;
    const std::uint8_t* m_data = nullptr;
};
