/*
 * Answers the step editing commands' questions about the current place and the chosen rows from
 * the cue workspace. It keeps no state of its own, so each call reads or changes the workspace as
 * it is at that moment.
 */
#include "WorkspaceSelection.h"

#include "CueList.h"
#include "CueWorkspace.h"

int dxWorkspaceSelection::FollowSelectedPage(StartStep start) {
    dxCueWorkspace::StepOnChange onChange = dxCueWorkspace::NoStep;
    // kNone matches neither test and leaves NoStep; the other two pass the workspace a dxCueList
    // method to find the step with.
    if (start == StartStep::kFirstSelected)
        onChange = &dxCueList::SelectedStep;
    else if (start == StartStep::kNextFree)
        onChange = &dxCueList::NextFreeSlot;
    // CurCueList is read only after the follow has succeeded, so a caller gets the followed
    // cuelist or -1.
    return m_cues.FollowSelectedPage(onChange) ? m_cues.CurCueList() : -1;
}

int dxWorkspaceSelection::CurCueList() const {
    return m_cues.CurCueList();
}

int dxWorkspaceSelection::CurStep() const {
    return m_cues.CurStep();
}

void dxWorkspaceSelection::SetCurrent(int cueList, int step) {
    m_cues.SetCurrent(cueList, step);
}

std::vector<int> dxWorkspaceSelection::SelectedSteps(int cueList) const {
    return m_cues.CueListView(cueList).SelectedSteps();
}

void dxWorkspaceSelection::SelectSteps(int cueList, const std::vector<int>& slots) {
    m_cues.SelectStepsOf(cueList, slots);
}

void dxWorkspaceSelection::DeselectSteps() {
    m_cues.DeselectSteps();
}

wxString dxWorkspaceSelection::CueListName(int cueList) const {
    return m_cues.CueListName(cueList);
}
