// What Help > About tells about the program.
#pragma once

#include <wx/aboutdlg.h>

// "2.91 (Dec 10 2020)": the release and the day this file was compiled.
wxString EditorVersionText();

wxAboutDialogInfo EditorAboutInfo();
