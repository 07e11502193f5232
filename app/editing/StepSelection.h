// The current place and the chosen rows, as the step editing commands see
// them: the cue workspace in the window, a plain one in a test.
#pragma once

#include <vector>
#include <wx/string.h>

class dxStepSelection {
public:
    // Where a command starts in a cuelist that was not the current one.
    enum class StartStep {
        kNone,          // the command takes the cuelist only
        kFirstSelected, // the first selected row's step
        kNextFree,      // the slot after the last step
    };

    // The current cuelist after following the selected page; -1 without
    // one. When the page is another cuelist than the current one, the
    // current step starts over at start.
    virtual int FollowSelectedPage(StartStep start) = 0;
    virtual int CurCueList() const = 0;
    virtual int CurStep() const = 0;
    // The one way the current place changes; a step of -1 is none.
    virtual void SetCurrent(int cueList, int step) = 0;
    // The slots of cueList's selected rows, in row order.
    virtual std::vector<int> SelectedSteps(int cueList) const = 0;
    virtual void SelectSteps(int cueList, const std::vector<int>& slots) = 0;
    // No row of any cuelist stays selected.
    virtual void DeselectSteps() = 0;
    // As its page is captioned in the current view mode.
    virtual wxString CueListName(int cueList) const = 0;

protected:
    ~dxStepSelection() = default;
};
