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

// Either form at once comes first, so that a JSON show is seen without
// choosing its type.
wxString OpenFileWildcard() {
    return _("RV860ze show files") + " (*.rvz;*.json)|*.rvz;*.json|" + ShowFileWildcard() + "|" +
           _("All files") + " (*)|*";
}

const char* const kSettingsExtension = "rvz";
