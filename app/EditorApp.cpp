#include "EditorApp.h"

#include "EditorFrame.h"

bool dxEditorApp::OnInit() {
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
