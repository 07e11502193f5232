// The file types of the editor's files, as a file dialog's wildcard lists
// them: every dialog that names a settings file or the JSON form names it
// with the same words, in the user's language.
#pragma once

#include <wx/string.h>

// A settings file (*.rvz), the form the controller's image is kept in.
wxString SettingsFileWildcard();
// The show in the JSON form (*.json).
wxString JsonFileWildcard();
// Either form, for a save that lets the user choose.
wxString ShowFileWildcard();
// Every form Open reads, and any file.
wxString OpenFileWildcard();

// The extension a name typed without one gets in a settings file's dialog.
extern const char* const kSettingsExtension;
