#include "EditorApp.h"

#include "EditorFrame.h"

bool dxEditorApp::OnInit() {
    auto* frame = new dxEditorFrame(nullptr, wxID_ANY, "RV860ZE editor");
    SetTopWindow(frame);
    frame->Show();
    return true;
}

wxIMPLEMENT_APP(dxEditorApp);
