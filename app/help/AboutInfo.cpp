#include "AboutInfo.h"

#include "ProgramInfo.h"

#include <wx/translation.h>

namespace {

// The compiler pads a day below 10 with a blank ("Dec  1 2020"); one blank
// between the parts reads better.
wxString BuildDate() {
    wxString date(__DATE__);
    date.Replace("  ", " ");
    return date;
}
} // namespace

wxString EditorVersionText() {
    return wxString(kProgramVersion) + " (" + BuildDate() + ")";
}

wxAboutDialogInfo EditorAboutInfo() {
    wxAboutDialogInfo info;
    info.SetName("RV860ze");
    info.SetVersion(EditorVersionText());
    info.SetCopyright(wxString::Format(_("Copyright (C) %s"), kVendorName) +
                      "\n\nsupport@tarvo-lighting.example");
    return info;
}
