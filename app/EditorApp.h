// The application object: opens the editor's main window at start-up.
#pragma once

#include "WhenWindowSettles.h"

#include <memory>
#include <wx/app.h>

class dxEditorApp : public wxApp {
public:
    bool OnInit() override;

private:
    // The show named on the command line, opened once the window has its place.
    std::unique_ptr<dxWhenWindowSettles> m_openNamedShow;
};
