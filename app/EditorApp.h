// The application object: opens the editor's main window at start-up.
#pragma once

#include <wx/app.h>

class dxEditorApp : public wxApp {
public:
    bool OnInit() override;
};
