// Copies of a controller's show taken before an export replaces it: settings
// files in one folder, named by the local time they were taken, so that
// their names sort oldest first. Only the newest few are kept.
#pragma once

#include "ShowImage.h"

#include <ctime>
#include <string>
#include <vector>

// "controller-2026-12-14_150102.rvz"
std::string BackupFileName(std::time_t when);

// The backups in folder, oldest first, as full paths.
std::vector<std::string> ListBackups(const std::string& folder);

// Writes image as a new backup in folder (made when missing), then removes
// the oldest ones beyond keep. False, with the reason, when nothing was
// written; path names the file written.
bool WriteBackup(const std::string& folder, const ShowImage& image, std::time_t when, int keep,
                 std::string& path, std::string& error);

// Moves every backup in from into to (made when missing), each under a name
// of its own there, and removes from when nothing else is left in it. A
// backup that cannot be moved stays where it was. False, with the reason,
// when any stayed.
bool MoveBackups(const std::string& from, const std::string& to, std::string& error);
