// The cue notebook: an AUI notebook whose page can change the window it
// shows in place, keeping its tab, caption and place among the others.
#pragma once

#include <wx/aui/auibook.h>

class dxCueNotebook : public wxAuiNotebook {
public:
    // The page of placeholder shows window from now on, as placeholder was
    // shown or hidden, and placeholder is hidden; no page change is sent,
    // since the selected page stays the same. False when placeholder has no
    // page.
    bool PutInPlaceOf(wxWindow& placeholder, wxWindow& window);
};
