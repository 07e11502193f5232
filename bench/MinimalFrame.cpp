// The floor for the editor's start-up: the smallest window of the same kind,
// a frame with a menu bar and a two-field status bar, and nothing else.
// bench/startup.sh starts it beside the editor and compares the two.

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>

namespace {

class MinimalApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame =
            new wxFrame(nullptr, wxID_ANY, "Minimal frame", wxDefaultPosition, wxSize(830, 600));
        auto* file = new wxMenu;
        file->Append(wxID_EXIT);
        auto* menuBar = new wxMenuBar;
        menuBar->Append(file, "&File");
        frame->SetMenuBar(menuBar);
        frame->CreateStatusBar(2);
        const int widths[] = {-1, 140};
        frame->SetStatusWidths(2, widths);
        frame->SetStatusText("-", 0);
        SetTopWindow(frame);
        frame->Show();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(MinimalApp);
