// One undoable change to the show, as the frame's undo history keeps it:
// the show's delta, and what the window showed before and after it, so
// that Undo and Redo bring back the rows, the selection and the Editor
// pane too.
#pragma once

#include "ShowEdit.h"

#include <map>
#include <vector>
#include <wx/cmdproc.h>

class dxEditorFrame;

// What the window shows around a change.
struct dxViewState {
    int cueList = -1;
    int curStep = -1;
    int selectedSlot = -1; // in cueList's rows
    DmxLevels editorLevels{};
    // What the Editor pane's caption names (the frame's EditorHolds), the
    // step it holds and the levels it was loaded with.
    int editorHolds = 0;
    int editorCueList = -1;
    int editorSlot = -1;
    DmxLevels editorLoaded{};
    // The order of the rows of each cuelist the change touches, by slot.
    std::map<int, std::vector<int>> rows;
};

class dxShowCommand : public wxCommand {
public:
    dxShowCommand(dxEditorFrame& frame, const wxString& name, ShowEdit edit, dxViewState before);

    bool Do() override;
    bool Undo() override;

    // What the window showed once the change was made, for Redo.
    void SetAfter(dxViewState after) { m_after = std::move(after); }
    const ShowEdit& Edit() const { return m_edit; }
    std::size_t Bytes() const;

private:
    dxEditorFrame& m_frame;
    ShowEdit m_edit;
    dxViewState m_before;
    dxViewState m_after;
    bool m_done = false;
};
