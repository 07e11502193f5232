// The "Timeline" pane: what it shows of the show and of the preview, a click
// on one of its steps, and the View Mode menu's item that closes and brings
// it back.

#include "ChannelEditor.h"
#include "CommandIds.h"
#include "CueList.h"
#include "EditorFrame.h"
#include "TimelinePane.h"

namespace {
const wxSize kTimelinePaneSize(400, 150);
const wxSize kTimelinePaneMinSize(150, 100);
} // namespace

void dxEditorFrame::CreateTimelinePane() {
    m_timeline = new dxTimelinePane(
        this, kIdTimeline, [this] { return TimelineSubjectNow(); },
        [this](int slot) { SelectStepFromTimeline(slot); }, wxDefaultPosition, kTimelinePaneSize);
    m_auiManager.AddPane(m_timeline, wxAuiPaneInfo()
                                         .Name("Timeline")
                                         .Caption("Timeline")
                                         .Bottom()
                                         .Row(1)
                                         .CaptionVisible(true)
                                         .PinButton(false)
                                         .BestSize(kTimelinePaneSize)
                                         .MinSize(kTimelinePaneMinSize)
                                         .CloseButton(true)
                                         // Shown from the View menu: a small
                                         // window has no room for it beside
                                         // the cue list and the Editor pane.
                                         .Hide());
}

// The cuelist of the selected page with its selected row, the first
// channels selected in the Editor pane, and the preview's position while it
// plays (or pauses in) that cuelist.
TimelineSubject dxEditorFrame::TimelineSubjectNow() const {
    TimelineSubject subject;
    int list = SelectedCueList();
    if (list < 0)
        return subject;
    subject.channelNames = m_labels.ChannelNames();
    subject.cueList = &m_show.m_cueLists[list];
    subject.selectedSlot = m_cues.SelectedStepOf(list);
    if (list == m_preview.PlayingList() && Preview().State() != PreviewState::Stopped) {
        PreviewPosition position = Preview().Position();
        subject.playhead = {position.slot, position.stepTimeLeft};
    }
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        if (!m_editor->IsSelected(channel))
            continue;
        subject.channels.push_back(channel);
        if (subject.channels.size() == dxTimelinePane::kMaxCurves)
            break;
    }
    return subject;
}

// Selecting the row sends the list's own selection event, so the frame takes
// the step as its current one and loads its levels, as after a click.
void dxEditorFrame::SelectStepFromTimeline(int slot) {
    int list = SelectedCueList();
    if (list >= 0)
        CueListView(list).SelectStep(slot);
}

void dxEditorFrame::OnViewTimeline(wxCommandEvent&) {
    wxAuiPaneInfo& pane = m_auiManager.GetPane(m_timeline);
    pane.Show(!pane.IsShown());
    m_auiManager.Update();
}

void dxEditorFrame::OnUpdateViewTimeline(wxUpdateUIEvent& event) {
    event.Check(m_auiManager.GetPane(m_timeline).IsShown());
}
