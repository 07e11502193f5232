// What the step editing commands ask of the Editor pane: its levels, and
// that it knows where they came from.
#pragma once

#include "EditorHolds.h"
#include "ShowTypes.h"

class CueSlots;

class dxEditorLevels {
public:
    virtual const DmxLevels& EditedLevels() const = 0;
    // levels in the pane, loaded from holds (for kStep, the current step).
    virtual void LoadLevels(EditorHolds holds, const DmxLevels& levels) = 0;
    // The pane's levels came from holds, or were just stored as it.
    virtual void NoteEditorHolds(EditorHolds holds) = 0;
    // The pane holds the levels of slot of cueList, unchanged.
    virtual bool EditorHoldsStep(int cueList, int slot) const = 0;
    // Steps moved under the pane: it holds its step of cueList only while
    // that slot still holds the levels it loaded.
    virtual void FollowMovedSteps(int cueList, const CueSlots& slots) = 0;

protected:
    ~dxEditorLevels() = default;
};
