/*
 * Reads and writes a show image as the raw bytes of a file. The reader that returns a pointer does
 * the work; the one that fills the caller's image copies that result only on success, so a refused
 * file leaves the image alone. Writing goes through the atomic writer.
 */
#include "SettingsFile.h"

#include "AtomicFile.h"
#include "FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

std::unique_ptr<ShowImage> ReadSettingsFile(const std::string& path, std::string& error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         std::fclose);
    if (!file) {
        error = CannotReadMessage(path, std::strerror(errno));
        return nullptr;
    }
    // The read fills it, so it is not cleared first.
    std::unique_ptr<ShowImage> image(new ShowImage);
    std::size_t got = std::fread(image->data(), 1, image->size(), file.get());
    if (got != image->size()) {
        // Without a stream error, the short read means the file ended early, so the message gives
        // the bytes found instead of errno.
        error = std::ferror(file.get())
                    ? CannotReadMessage(path, std::strerror(errno))
                    : "'" + path + "' is not a settings file: " + std::to_string(got) +
                          " bytes, 65536 expected";
        return nullptr;
    }
    return image;
}

bool ReadSettingsFile(const std::string& path, ShowImage& image, std::string& error) {
    std::unique_ptr<ShowImage> read = ReadSettingsFile(path, error);
    if (!read)
        return false;
    image = *read;
    return true;
}

bool WriteSettingsFile(const std::string& path, const ShowImage& image, std::string& error) {
    return WriteFileAtomically(path, image.data(), image.size(), error);
}
