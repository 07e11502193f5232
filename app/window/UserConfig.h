// The user's configuration file, where the window's place and layout, the
// recent files and the preview's settings are kept: on a Linux desktop
// $XDG_CONFIG_HOME/rv860ze-editor.conf (~/.config without it), with the
// toolkit's XDG file layout chosen.
#pragma once

#include <wx/fileconf.h>

class dxUserConfig : public wxFileConfig {
public:
    explicit dxUserConfig(const wxString& appName);
    ~dxUserConfig() override;

    // The toolkit writes the file but makes no folder for it, which a new
    // account may not have yet; and it reports a file it cannot write with
    // an error box, which would come up in the middle of opening a show and
    // say nothing the user can act on. The folder is made when it is
    // missing, and a file that still cannot be written gives only false.
    bool Flush(bool currentOnly = false) override;
};
