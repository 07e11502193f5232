#include "UserConfig.h"

#include <wx/filename.h>
#include <wx/log.h>

dxUserConfig::dxUserConfig(const wxString& appName)
    : wxFileConfig(appName, wxEmptyString, wxEmptyString, wxEmptyString, wxCONFIG_USE_LOCAL_FILE) {}

// The toolkit's own flush at its end would report a failure.
dxUserConfig::~dxUserConfig() {
    Flush();
    DisableAutoSave();
}

bool dxUserConfig::Flush(bool currentOnly) {
    wxLogNull quiet;
    wxFileName file = GetLocalFile(GetAppName(), GetStyle());
    if (!file.DirExists())
        file.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return wxFileConfig::Flush(currentOnly);
}
