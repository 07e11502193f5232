#include "FileTypes.h"

#include <wx/translation.h>

// Only the descriptions are translated; the patterns stay as the dialog
// needs them.
wxString SettingsFileWildcard() {
    return _("RV860ze settings") + "(*.rvz)|*.rvz";
}

wxString JsonFileWildcard() {
    return _("RV860ze show as JSON") + "(*.json)|*.json";
}

wxString ShowFileWildcard() {
    return SettingsFileWildcard() + "|" + JsonFileWildcard();
}

wxString OpenFileWildcard() {
    return ShowFileWildcard() + "|" + _("All files") + " (*)|*";
}

const char* const kSettingsExtension = "rvz";
