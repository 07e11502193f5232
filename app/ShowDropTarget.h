// Show files dropped on the main window open as File > Open opens them.
#pragma once

#include <wx/dnd.h>

class dxEditorFrame;

class dxShowDropTarget : public wxFileDropTarget {
public:
    explicit dxShowDropTarget(dxEditorFrame& frame) : m_frame(frame) {}

    // Opens the first show file (*.rvz or *.json) among the files, after
    // asking about unsaved changes; refuses the drop when there is none,
    // and while a transfer or an export runs.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    dxEditorFrame& m_frame;
};
