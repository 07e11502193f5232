// The show files opened or saved lately, newest first, as the File menu's
// "Open Recent" lists them; kept in the user's configuration between runs.
#pragma once

#include <cstddef>
#include <wx/filehistory.h>
#include <wx/string.h>

class wxMenu;

class dxRecentFiles {
public:
    // Adds "Open Recent" to fileMenu under Open, with the files of the last run.
    void CreateMenu(wxMenu& fileMenu);
    void Remember(const wxString& path);
    // The file at index, 0 the newest; empty past the last.
    wxString PathAt(std::size_t index) const;

private:
    wxFileHistory m_history;
};
