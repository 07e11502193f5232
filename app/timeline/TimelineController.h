// The "Timeline" pane as the editor uses it: what it shows of the show and
// of the preview, a click on one of its steps, and the View menu's item that
// closes and brings it back. The pane starts hidden and is made when first
// shown.
#pragma once

#include "LazyPane.h"
#include "TimelinePicture.h"

class dxCueWorkspace;
class dxPreviewController;
class dxTimelinePane;
struct Show;
struct TimelineSubject;

// What the timeline asks of the window.
class dxTimelineWindow {
public:
    // Whether the Editor pane has the channel (1-based) selected.
    virtual bool IsEditorChannelSelected(int channel) const = 0;
    // The step of a cuelist chosen on the timeline, as a click on its row
    // chooses it: its levels go into the Editor pane.
    virtual void LoadStepIntoEditor(int cueList, int slot) = 0;

protected:
    ~dxTimelineWindow() = default;
};

class dxTimelineController {
public:
    dxTimelineController(wxAuiManager& manager, dxTimelineWindow& window, const ::Show& show,
                         dxCueWorkspace& cues, const dxPreviewController& preview);
    dxTimelineController(const dxTimelineController&) = delete;
    dxTimelineController& operator=(const dxTimelineController&) = delete;

    void BindCommands(wxEvtHandler& frame);
    // Before the manager loads a kept layout.
    void MakeIfShownIn(const wxString& layout) { m_pane.MakeIfShownIn(layout); }

    // Null until the pane was first shown.
    dxTimelinePane* Pane() const;
    bool IsShown() const { return m_pane.IsShown(); }
    // View > Timeline.
    void ToggleShown() { m_pane.Show(!m_pane.IsShown()); }

    // The cuelist of the selected page with its selected row, the first
    // channels selected in the Editor pane, and the preview's position while
    // it plays (or pauses in) that cuelist.
    TimelineSubject SubjectNow() const;
    // The step becomes the current one and its levels are loaded, as after
    // a click on its row.
    void SelectStep(int slot);
    // What the legend calls the channels from now on.
    void SetChannelNames(TimelineChannelNames names) { m_channelNames = std::move(names); }

private:
    dxTimelineWindow& m_window;
    const ::Show& m_show;
    dxCueWorkspace& m_cues;
    const dxPreviewController& m_preview;
    dxLazyPane m_pane;
    TimelineChannelNames m_channelNames;
};
