#include "EditorApp.h"

#include "EditorFrame.h"

#include <wx/stdpaths.h>

bool dxEditorApp::OnInit() {
    // The window's remembered place and layout go to the desktop's usual
    // place, ~/.config/rv860ze-editor.conf.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    auto* frame = new dxEditorFrame(nullptr, wxID_ANY, "RV860ZE editor");
    SetTopWindow(frame);
    frame->Show();
    // A show named on the command line (a double-clicked .rvz) opens as
    // File > Open would open it; a bad path is reported the same way.
    if (argc > 1)
        frame->LoadFile(argv[1]);
    return true;
}

wxIMPLEMENT_APP(dxEditorApp);
