// The "Timeline" pane: the current cuelist on a time axis, as the player
// runs it, with the level curves of the channels selected in the Editor
// pane. It asks the frame what to show on every tick of its own timer and
// redraws only when that changed, so edits from anywhere (commands, undo,
// a loaded show) reach it without the frame telling it. A click on a step
// hands the step to the frame; the wheel zooms, a drag pans. With the
// keyboard focus: Ctrl and plus or minus zoom, Ctrl+0 fits the whole run,
// the arrows pan, and Alt with an arrow chooses the step before or after. A playing
// preview's playhead is drawn over a bitmap of the rest, which is drawn
// again only when what it shows changed, so that moving the playhead or an
// expose costs a copy of the bitmap.
#pragma once

#include "CueTimeline.h"
#include "TimelinePicture.h"
#include "TimelineScale.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>
#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

class TimelineCurveLayer;

// What the pane shows: a cuelist of the show (or none), the selected step's
// slot (-1 for none), the channels whose curves are drawn, and where a
// playback of the cuelist stands.
struct TimelineSubject {
    const CueSlots* cueList = nullptr;
    int selectedSlot = -1;
    std::vector<int> channels;
    TimelinePlayhead playhead;
    TimelineChannelNames channelNames; // what the legend adds to a channel's number
};

// The widths of labels in the pane's font, by their text.
using TimelineTextWidths = std::unordered_map<std::string, int>;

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
    // The time of the playhead drawn; none without a playback.
    std::optional<TimelineMs> PlayheadTime() const { return m_playheadTime; }

private:
    // What the bitmap of everything but the playhead shows.
    struct BackgroundKey {
        wxSize size;
        double start = 0, msPerPixel = 0;
        unsigned revision = 0;
        int selectedSlot = -1;
        bool operator==(const BackgroundKey& other) const {
            return size == other.size && start == other.start && msPerPixel == other.msPerPixel &&
                   revision == other.revision && selectedSlot == other.selectedSlot;
        }
    };

    void Rebuild(const CueSlots& cueList);
    void FitAll();
    BackgroundKey CurrentBackgroundKey() const;
    const wxBitmap& Background();
    void PaintBackground(wxDC& dc, const TimelinePicture& picture);
    // The plot with all that lies on it, within the DC's clipping; the
    // curves from their layer when one is being drawn.
    void PaintPlot(wxDC& dc, const TimelinePicture& picture,
                   TimelineCurveLayer* curves = nullptr) const;
    int PannedPixels(const BackgroundKey& key) const;
    void PaintPanned(wxDC& dc, const TimelinePicture& picture, const wxBitmap& plotBefore,
                     int dx) const;
    void PaintBandAgain(wxDC& dc, const TimelinePicture& picture, int slot) const;
    void PaintSpanAgain(wxDC& dc, const TimelinePicture& picture, const TimelineSpan& span) const;
    void PaintColumnsAgain(wxDC& dc, const TimelinePicture& picture, double left,
                           double right) const;
    // The column the playhead at time t covers; empty when it is not shown.
    wxRect PlayheadColumn(std::optional<TimelineMs> t) const;
    void MovePlayhead(std::optional<TimelineMs> t);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFocusChange(wxFocusEvent& event);
    void OnRefreshTimer(wxTimerEvent& event);
    void ZoomAroundCentre(double factor);
    // The step before or after the selected one, as a click on its band
    // chooses it; from none, the last or the first.
    void StepToNeighbour(int direction);

    enum DragState { Idle, Pressed, Panning };

    SubjectSource m_source;
    StepClicked m_stepClicked;
    wxTimer m_refreshTimer;

    // A copy of the steps drawn, to see edits by comparison.
    const CueSlots* m_cueList = nullptr;
    std::unique_ptr<CueSlots> m_shownSteps;
    int m_selectedSlot = -1;
    std::vector<int> m_channels;
    TimelineChannelNames m_channelNames;
    TimelinePlayhead m_playhead;
    std::optional<TimelineMs> m_playheadTime;

    CueTimeline m_timeline;
    // Counts the layouts, so that the bitmap sees a new one.
    unsigned m_revision = 0;
    std::vector<ChannelCurve> m_curves;
    TimelineScale m_scale;
    // Until the user zooms or pans, the whole run fits the pane.
    bool m_fitted = true;

    wxBitmap m_background;
    BackgroundKey m_backgroundKey;
    // What changed in the layouts since the bitmap was drawn, when only
    // curves did; none when the bitmap must be drawn whole.
    std::optional<TimelineSpan> m_changedCurves;
    mutable TimelineTextWidths m_textWidths;
    // The curves of the last whole redraw, kept until the next one so that
    // a worker that fell behind finishes without the GUI thread waiting.
    std::unique_ptr<TimelineCurveLayer> m_curveLayer;

    DragState m_dragState = Idle;
    wxPoint m_pressPoint;
    wxPoint m_lastMouse;

    wxDECLARE_EVENT_TABLE();
};
