// The cue workspace as the step editing commands' selection.
#pragma once

#include "StepSelection.h"

class dxCueWorkspace;

class dxWorkspaceSelection : public dxStepSelection {
public:
    // Only a reference is kept, so cues must outlive this object.
    explicit dxWorkspaceSelection(dxCueWorkspace& cues) : m_cues(cues) {}

    // A result of -1 means that the workspace followed no page, and callers must check for it
    // before using the number as a cuelist.
    int FollowSelectedPage(StartStep start) override;
    int CurCueList() const override;
    int CurStep() const override;
    void SetCurrent(int cueList, int step) override;
    std::vector<int> SelectedSteps(int cueList) const override;
    void SelectSteps(int cueList, const std::vector<int>& slots) override;
    void DeselectSteps() override;
    wxString CueListName(int cueList) const override;

private:
    dxCueWorkspace& m_cues;
};
