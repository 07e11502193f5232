// Settings files (*.rvz): one show image, no header of its own.
#pragma once

#include "ShowImage.h"

#include <memory>
#include <string>

// Takes the first 65,536 bytes of the file. A file that cannot be opened or
// is shorter is refused with the reason in error, and image is not touched.
bool ReadSettingsFile(const std::string& path, ShowImage& image, std::string& error);
// The same read into an image of its own: null when refused.
std::unique_ptr<ShowImage> ReadSettingsFile(const std::string& path, std::string& error);

// Replaces the file as a whole or not at all.
bool WriteSettingsFile(const std::string& path, const ShowImage& image, std::string& error);
