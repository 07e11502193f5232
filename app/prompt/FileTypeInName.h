// A save dialog's name follows the file type chosen in it: choosing the
// JSON form turns "show.rvz" into "show.json" in the name box, as the
// desktop's own programs do. The native dialogs of the other toolkits do it
// themselves; GTK's chooser leaves the name as it was.
#pragma once

class wxFileDialog;
class wxString;

// Keeps the name of dialog, whose types are wildcard, following its type.
void FollowFileTypeInName(wxFileDialog& dialog, const wxString& wildcard);
