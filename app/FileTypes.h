// The file types of the editor's files, as a file dialog's wildcard lists
// them: every dialog that names a settings file or the JSON form names it
// with the same words.
#pragma once

// A settings file (*.rvz), the form the controller's image is kept in.
extern const char* const kSettingsFileWildcard;
// The show in the JSON form (*.json).
extern const char* const kJsonFileWildcard;
// Either form, for a save that lets the user choose.
extern const char* const kShowFileWildcard;
// Every form Open reads, and any file.
extern const char* const kOpenFileWildcard;

// The extension a name typed without one gets in a settings file's dialog.
extern const char* const kSettingsExtension;
