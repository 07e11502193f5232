// The "Timeline" pane: the current cuelist on a time axis, as the player
// runs it, with the level curves of the channels selected in the Editor
// pane. It asks the frame what to show on every tick of its own timer and
// redraws only when that changed, so edits from anywhere (commands, undo,
// a loaded show) reach it without the frame telling it. A click on a step
// hands the step to the frame; the wheel zooms, a drag pans.
#pragma once

#include "CueTimeline.h"
#include "TimelinePicture.h"
#include "TimelineScale.h"

#include <functional>
#include <memory>
#include <vector>
#include <wx/timer.h>
#include <wx/window.h>

// What the pane shows: a cuelist of the show (or none), the selected step's
// slot (-1 for none), and the channels whose curves are drawn.
struct TimelineSubject {
    const CueSlots* cueList = nullptr;
    int selectedSlot = -1;
    std::vector<int> channels;
};

class dxTimelinePane : public wxWindow {
public:
    static constexpr int kRefreshTimerId = 6000;
    static constexpr int kRefreshPeriodMs = 50;
    static constexpr int kMaxCurves = TimelineColours::kCurveCount;

    using SubjectSource = std::function<TimelineSubject()>;
    using StepClicked = std::function<void(int slot)>;

    dxTimelinePane(wxWindow* parent, wxWindowID id, SubjectSource source, StepClicked stepClicked,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~dxTimelinePane() override;

    // Takes in what the frame shows now, as a tick does; true when it changed.
    bool Follow();

    const CueTimeline& Timeline() const { return m_timeline; }
    const TimelineScale& Scale() const { return m_scale; }
    // The shapes as the pane paints them at its current size.
    TimelinePicture Picture() const;

private:
    void Rebuild(const CueSlots& cueList);
    void FitAll();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnRefreshTimer(wxTimerEvent& event);

    enum DragState { Idle, Pressed, Panning };

    SubjectSource m_source;
    StepClicked m_stepClicked;
    wxTimer m_refreshTimer;

    // A copy of the steps drawn, to see edits by comparison.
    const CueSlots* m_cueList = nullptr;
    std::unique_ptr<CueSlots> m_shownSteps;
    int m_selectedSlot = -1;
    std::vector<int> m_channels;

    CueTimeline m_timeline;
    std::vector<ChannelCurve> m_curves;
    TimelineScale m_scale;
    // Until the user zooms or pans, the whole run fits the pane.
    bool m_fitted = true;

    DragState m_dragState = Idle;
    wxPoint m_pressPoint;
    wxPoint m_lastMouse;

    wxDECLARE_EVENT_TABLE();
};
