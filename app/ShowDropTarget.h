// Show files dropped on the main window open as File > Open opens them.
#pragma once

#include <functional>
#include <wx/dnd.h>

class dxDocumentCommands;

class dxShowDropTarget : public wxFileDropTarget {
public:
    // True while a transfer or an export runs.
    using IsWaiting = std::function<bool()>;

    dxShowDropTarget(dxDocumentCommands& files, IsWaiting waiting)
        : m_files(files), m_waiting(std::move(waiting)) {}

    // Opens the first show file (*.rvz or *.json) among the files, after
    // asking about unsaved changes; refuses the drop when there is none,
    // and while a transfer or an export runs.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    dxDocumentCommands& m_files;
    IsWaiting m_waiting;
};
