// What the window showed around a change to the show, and the small part of
// the window the show's document asks to keep it: the document records the
// view before and after each change and gives it back on Undo and Redo, but
// never knows which panes make it up.
#pragma once

#include "ShowEdit.h"

#include <map>
#include <vector>

// What the window shows around a change.
struct dxViewState {
    int cueList = -1;
    int curStep = -1;
    int selectedSlot = -1; // in cueList's rows
    DmxLevels editorLevels{};
    // What the Editor pane's caption names (dxEditorPane's EditorHolds), the
    // step it holds and the levels it was loaded with.
    int editorHolds = 0;
    int editorCueList = -1;
    int editorSlot = -1;
    DmxLevels editorLoaded{};
    // The order of the rows of each cuelist the change touches, by slot.
    std::map<int, std::vector<int>> rows;
};

class dxViewKeeper {
public:
    virtual dxViewState CaptureView() const = 0;
    // The slots of cueList in the order its rows show them.
    virtual std::vector<int> RowSlotsOf(int cueList) const = 0;
    virtual void RestoreView(const dxViewState& view) = 0;
    // The show has just been changed by edit, one way or the other.
    virtual void FollowEdit(const ShowEdit& edit) = 0;

protected:
    ~dxViewKeeper() = default;
};
