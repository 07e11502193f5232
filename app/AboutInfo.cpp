#include "AboutInfo.h"

namespace {
constexpr const char* kEditorRelease = "2.91";

// The compiler pads a day below 10 with a blank ("Dec  1 2020"); one blank
// between the parts reads better.
wxString BuildDate() {
    wxString date(__DATE__);
    date.Replace("  ", " ");
    return date;
}
} // namespace

wxString EditorVersionText() {
    return wxString(kEditorRelease) + " (" + BuildDate() + ")";
}

wxAboutDialogInfo EditorAboutInfo() {
    wxAboutDialogInfo info;
    info.SetName("RV860ze");
    info.SetVersion(EditorVersionText());
    info.SetCopyright("Copyright (C) Tarvo lighting\n\nsupport@tarvo-lighting.example");
    return info;
}
