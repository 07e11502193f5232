/*
 * Connects the timeline pane with the cuelists, the preview and the window. The pane gets its data
 * by calling back: SubjectNow gathers a new TimelineSubject from the current selection each time,
 * and a chosen step comes back through SelectStep. Apart from the channel names, nothing shown is
 * stored here.
 */
#include "TimelineController.h"

#include "CommandBinding.h"
#include "CommandIds.h"
#include "CueWorkspace.h"
#include "PreviewController.h"
#include "Show.h"
#include "TimelinePane.h"

#include <wx/translation.h>

namespace {

const wxSize kTimelinePaneSize(400, 150);
const wxSize kTimelinePaneMinSize(150, 100);

// Shown from the View menu: a small window has no room for it beside the
// cue list and the Editor pane.
wxAuiPaneInfo TimelinePaneInfo() {
    // The name is left untranslated because saved layouts find a pane by it; only the caption
    // follows the user's language.
    return wxAuiPaneInfo()
        .Name("Timeline")
        .Caption(_("Timeline"))
        .Bottom()
        .Row(1)
        .CaptionVisible(true)
        .PinButton(false)
        .BestSize(kTimelinePaneSize)
        .MinSize(kTimelinePaneMinSize)
        .CloseButton(true);
}

} // namespace

dxTimelineController::dxTimelineController(wxAuiManager& manager, dxTimelineWindow& window,
                                           const ::Show& show, dxCueWorkspace& cues,
                                           const dxPreviewController& preview)
    : m_window(window), m_show(show), m_cues(cues), m_preview(preview),
      m_pane(manager, TimelinePaneInfo(), [this](wxWindow& parent) -> wxWindow* {
          // Runs when the pane is made, not here. Both callbacks hold this controller's address,
          // so the pane may call them only while the controller lives.
          return new dxTimelinePane(
              &parent, kIdTimeline, [this] { return SubjectNow(); },
              [this](int slot) { SelectStep(slot); }, wxDefaultPosition, kTimelinePaneSize);
      }) {}

void dxTimelineController::BindCommands(wxEvtHandler& frame) {
    BindMenuCommand(frame, kIdViewTimeline, [this] { ToggleShown(); });
    BindCheckState(frame, kIdViewTimeline, [this] { return IsShown(); });
}

dxTimelinePane* dxTimelineController::Pane() const {
    // The cast holds because the function given to m_pane makes no other kind of window; null
    // stays null.
    return static_cast<dxTimelinePane*>(m_pane.Window());
}

TimelineSubject dxTimelineController::SubjectNow() const {
    TimelineSubject subject;
    int list = m_cues.SelectedCueList();
    // With no cuelist selected the subject stays as it was constructed.
    if (list < 0)
        return subject;
    subject.cueList = &m_show.m_cueLists[list];
    subject.selectedSlot = m_cues.SelectedStepOf(list);
    subject.channelNames = m_channelNames;
    const dxCuePreview& preview = m_preview.Preview();
    // A preview playing another cuelist sets no playhead here.
    if (list == m_preview.PlayingList() && preview.State() != PreviewState::Stopped) {
        PreviewPosition position = preview.Position();
        subject.playhead = {position.slot, position.stepTimeLeft};
    }
    // Goes through the channels in rising order, so when more than kMaxCurves are selected the
    // lowest numbers are kept. Channels 9, 3 and 5 come out as 3, 5, 9.
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        if (!m_window.IsEditorChannelSelected(channel))
            continue;
        subject.channels.push_back(channel);
        if (subject.channels.size() == dxTimelinePane::kMaxCurves)
            break;
    }
    return subject;
}

void dxTimelineController::SelectStep(int slot) {
    int list = m_cues.SelectedCueList();
    if (list < 0)
        return;
    m_cues.SetCurrent(list, slot);
    m_window.LoadStepIntoEditor(list, slot);
}
