#include "TimelinePane.h"

#include <cmath>
#include <cstdlib>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

namespace {

// A press that moves less than this is a click.
constexpr int kClickSlop = 3;
// One notch of the wheel.
constexpr double kZoomStep = 1.25;
// The playhead's line, in pixels.
constexpr int kPlayheadWidth = 2;

wxColour Colour(TimelineRgb rgb) {
    return wxColour(rgb.r, rgb.g, rgb.b);
}

wxPoint Point(const TimelinePoint& point) {
    return wxPoint(static_cast<int>(std::lround(point.x)), static_cast<int>(std::lround(point.y)));
}

wxRect Rect(const TimelineRect& rect) {
    return wxRect(static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                  static_cast<int>(rect.height));
}

bool SameSteps(const CueSlots& a, const CueSlots& b) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const CueStep &x = a.Step(slot), &y = b.Step(slot);
        if (x.fade != y.fade || x.duration != y.duration || x.levels != y.levels)
            return false;
    }
    return true;
}

enum class Align { Left, Centre, Right };

void DrawText(wxDC& dc, const std::string& text, double x, double top, Align align) {
    if (text.empty())
        return;
    wxString label = wxString::FromUTF8(text);
    int width = dc.GetTextExtent(label).GetWidth();
    int left = static_cast<int>(x) - (align == Align::Left     ? 0
                                      : align == Align::Centre ? width / 2
                                                               : width);
    dc.DrawText(label, left, static_cast<int>(top));
}

void PaintBands(wxDC& dc, const TimelinePicture& picture) {
    dc.SetPen(wxPen(Colour(TimelineColours::kBandEdge)));
    std::vector<wxPoint> points;
    for (const BandShape& band : picture.bands) {
        points.clear();
        for (const TimelinePoint& point : band.outline)
            points.push_back(Point(point));
        if (points.size() < 3)
            continue;
        dc.SetBrush(wxBrush(Colour(band.fill)));
        dc.DrawPolygon(static_cast<int>(points.size()), points.data());
    }
    dc.SetTextForeground(Colour(TimelineColours::kText));
    for (const BandShape& band : picture.bands)
        DrawText(dc, band.label, band.labelX, picture.plot.y + 2, Align::Left);
}

void PaintMarks(wxDC& dc, const TimelinePicture& picture) {
    const TimelineRect& plot = picture.plot;
    for (const MarkShape& mark : picture.marks) {
        int x = static_cast<int>(std::lround(mark.x));
        dc.SetPen(wxPen(Colour(mark.colour), 2));
        dc.DrawLine(x, static_cast<int>(plot.y), x, static_cast<int>(plot.Bottom()));
        dc.SetTextForeground(Colour(mark.colour));
        DrawText(dc, mark.label, mark.x - 4, plot.y + 16, Align::Right);
    }
}

void PaintCurves(wxDC& dc, const TimelinePicture& picture) {
    std::vector<wxPoint> points;
    for (const CurveShape& curve : picture.curves) {
        points.clear();
        for (const TimelinePoint& point : curve.points)
            points.push_back(Point(point));
        if (points.size() < 2)
            continue;
        dc.SetPen(wxPen(Colour(curve.colour), 2));
        dc.DrawLines(static_cast<int>(points.size()), points.data());
    }
}

void PaintAxes(wxDC& dc, const TimelinePicture& picture) {
    const TimelineRect& plot = picture.plot;
    int left = static_cast<int>(plot.x), right = static_cast<int>(plot.Right());
    int bottom = static_cast<int>(plot.Bottom());
    int lineHeight = dc.GetCharHeight();
    dc.SetTextForeground(Colour(TimelineColours::kText));
    for (const TickShape& tick : picture.levelTicks) {
        int y = static_cast<int>(tick.position);
        dc.SetPen(wxPen(Colour(TimelineColours::kGrid)));
        dc.DrawLine(left, y, right, y);
        DrawText(dc, tick.label, plot.x - 4, tick.position - lineHeight / 2.0, Align::Right);
    }
    dc.SetPen(wxPen(Colour(TimelineColours::kText)));
    for (const TickShape& tick : picture.timeTicks) {
        int x = static_cast<int>(tick.position);
        dc.DrawLine(x, bottom, x, bottom + 4);
        DrawText(dc, tick.label, tick.position, picture.axisY, Align::Centre);
    }
}

void PaintHeader(wxDC& dc, const TimelinePicture& picture) {
    int swatch = static_cast<int>(TimelineLayout::kSwatch);
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (const LegendEntry& entry : picture.legend) {
        dc.SetBrush(wxBrush(Colour(entry.colour)));
        dc.DrawRectangle(static_cast<int>(entry.x), static_cast<int>(picture.headerY) + 2, swatch,
                         swatch);
        DrawText(dc, entry.label, entry.x + swatch + 4, picture.headerY, Align::Left);
    }
    DrawText(dc, picture.totalText, picture.plot.Right(), picture.headerY, Align::Right);
}

} // namespace

wxBEGIN_EVENT_TABLE(dxTimelinePane, wxWindow)
    EVT_PAINT(dxTimelinePane::OnPaint)
    EVT_SIZE(dxTimelinePane::OnSize)
    EVT_MOUSE_EVENTS(dxTimelinePane::OnMouse)
    EVT_MOUSE_CAPTURE_LOST(dxTimelinePane::OnMouseCaptureLost)
    EVT_TIMER(dxTimelinePane::kRefreshTimerId, dxTimelinePane::OnRefreshTimer)
wxEND_EVENT_TABLE()

dxTimelinePane::dxTimelinePane(wxWindow* parent, wxWindowID id, SubjectSource source,
                               StepClicked stepClicked, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE, "timeline"),
      m_source(std::move(source)), m_stepClicked(std::move(stepClicked)),
      m_refreshTimer(this, kRefreshTimerId) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS)));
    Follow();
    m_refreshTimer.Start(kRefreshPeriodMs);
}

// The timer must not fire into a half-destroyed window.
dxTimelinePane::~dxTimelinePane() {
    m_refreshTimer.Stop();
}

bool dxTimelinePane::Follow() {
    TimelineSubject subject = m_source ? m_source() : TimelineSubject{};
    if (subject.channels.size() > kMaxCurves)
        subject.channels.resize(kMaxCurves);
    bool listChanged = subject.cueList != m_cueList;
    bool stepsChanged = listChanged || (m_cueList && !SameSteps(*m_cueList, *m_shownSteps));
    bool channelsChanged = subject.channels != m_channels;
    bool selectionChanged = subject.selectedSlot != m_selectedSlot;
    bool playheadChanged = subject.playhead != m_playhead;
    if (!stepsChanged && !channelsChanged && !selectionChanged && !playheadChanged)
        return false;
    if (listChanged)
        m_fitted = true;
    m_cueList = subject.cueList;
    m_channels = std::move(subject.channels);
    m_selectedSlot = subject.selectedSlot;
    m_playhead = subject.playhead;
    if (stepsChanged || channelsChanged)
        Rebuild(m_cueList ? *m_cueList : CueSlots());
    if (stepsChanged || channelsChanged || selectionChanged) {
        m_playheadTime = ::PlayheadTime(m_timeline, m_playhead);
        Refresh(false);
    } else {
        MovePlayhead(::PlayheadTime(m_timeline, m_playhead));
    }
    return true;
}

void dxTimelinePane::Rebuild(const CueSlots& cueList) {
    m_shownSteps = std::make_unique<CueSlots>(cueList);
    m_timeline = BuildCueTimeline(cueList);
    m_curves.clear();
    for (int channel : m_channels)
        m_curves.push_back(BuildChannelCurve(cueList, m_timeline, channel));
    ++m_revision;
    if (m_fitted)
        FitAll();
}

void dxTimelinePane::FitAll() {
    wxSize size = GetClientSize();
    TimelineRect plot = TimelinePlotArea(size.GetWidth(), size.GetHeight());
    m_scale.Fit(m_timeline.total, plot.x, plot.width);
}

TimelinePicture dxTimelinePane::Picture() const {
    wxSize size = GetClientSize();
    return DrawTimeline(m_timeline, m_curves, m_scale, size.GetWidth(), size.GetHeight(),
                        m_selectedSlot);
}

dxTimelinePane::BackgroundKey dxTimelinePane::CurrentBackgroundKey() const {
    return {GetClientSize(), m_scale.Start(), m_scale.MsPerPixel(), m_revision, m_selectedSlot};
}

const wxBitmap& dxTimelinePane::Background() {
    BackgroundKey key = CurrentBackgroundKey();
    if (m_background.IsOk() && key == m_backgroundKey)
        return m_background;
    if (!m_background.IsOk() || m_background.GetSize() != key.size)
        m_background.Create(key.size);
    {
        wxMemoryDC dc(m_background);
        PaintBackground(dc);
    }
    m_backgroundKey = key;
    return m_background;
}

void dxTimelinePane::PaintBackground(wxDC& dc) const {
    TimelinePicture picture = Picture();
    dc.SetBackground(wxBrush(Colour(TimelineColours::kBackground)));
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(Colour(TimelineColours::kPlot)));
    dc.DrawRectangle(Rect(picture.plot));
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    PaintAxes(dc, picture);
    {
        // A mark at the end of the run sits on the right edge: keep all of its line.
        wxRect clip = Rect(picture.plot);
        clip.width += 2;
        wxDCClipper clipper(dc, clip);
        PaintBands(dc, picture);
        PaintMarks(dc, picture);
        PaintCurves(dc, picture);
    }
    dc.SetTextForeground(Colour(TimelineColours::kText));
    PaintHeader(dc, picture);
}

wxRect dxTimelinePane::PlayheadColumn(std::optional<TimelineMs> t) const {
    if (!t)
        return {};
    wxSize size = GetClientSize();
    TimelineRect plot = TimelinePlotArea(size.GetWidth(), size.GetHeight());
    std::optional<double> x = PlayheadX(m_scale, plot, *t);
    if (!x)
        return {};
    int left = static_cast<int>(std::lround(*x)) - kPlayheadWidth / 2;
    return wxRect(left, static_cast<int>(plot.y), kPlayheadWidth, static_cast<int>(plot.height));
}

// Only the columns of the old and the new line are painted again.
void dxTimelinePane::MovePlayhead(std::optional<TimelineMs> t) {
    wxRect before = PlayheadColumn(m_playheadTime);
    m_playheadTime = t;
    wxRect after = PlayheadColumn(m_playheadTime);
    if (before == after)
        return;
    if (!before.IsEmpty())
        RefreshRect(before, false);
    if (!after.IsEmpty())
        RefreshRect(after, false);
}

void dxTimelinePane::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (GetClientSize().x <= 0 || GetClientSize().y <= 0)
        return;
    dc.DrawBitmap(Background(), 0, 0);
    wxRect playhead = PlayheadColumn(m_playheadTime);
    if (!playhead.IsEmpty()) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(Colour(TimelineColours::kPlayhead)));
        dc.DrawRectangle(playhead);
    }
}

void dxTimelinePane::OnSize(wxSizeEvent& event) {
    if (m_fitted)
        FitAll();
    Refresh(false);
    event.Skip();
}

void dxTimelinePane::OnRefreshTimer(wxTimerEvent&) {
    Follow();
}

// A press becomes a click on release, or a pan once it moves; the wheel
// zooms around the pointer. Either ends the fit to the whole run.
void dxTimelinePane::OnMouse(wxMouseEvent& event) {
    if (event.GetEventType() == wxEVT_MOUSEWHEEL && event.GetWheelRotation() != 0) {
        double notches =
            static_cast<double>(event.GetWheelRotation()) / std::max(1, event.GetWheelDelta());
        m_scale.ZoomAround(event.GetX(), std::pow(kZoomStep, notches));
        m_fitted = false;
        Refresh(false);
        return;
    }
    if (event.LeftDown()) {
        m_dragState = Pressed;
        m_pressPoint = m_lastMouse = event.GetPosition();
        if (!HasCapture())
            CaptureMouse();
        return;
    }
    if (event.Dragging() && m_dragState != Idle) {
        wxPoint moved = event.GetPosition() - m_pressPoint;
        if (m_dragState == Pressed && std::abs(moved.x) + std::abs(moved.y) > kClickSlop)
            m_dragState = Panning;
        if (m_dragState == Panning) {
            m_scale.PanBy(event.GetX() - m_lastMouse.x);
            m_lastMouse = event.GetPosition();
            m_fitted = false;
            Refresh(false);
        }
        return;
    }
    if (event.LeftUp()) {
        if (m_dragState == Pressed) {
            wxSize size = GetClientSize();
            int slot = TimelineSlotAt(m_timeline, m_scale,
                                      TimelinePlotArea(size.GetWidth(), size.GetHeight()),
                                      m_pressPoint.x, m_pressPoint.y);
            if (slot >= 0 && m_stepClicked)
                m_stepClicked(slot);
        }
        m_dragState = Idle;
        if (HasCapture())
            ReleaseMouse();
    }
}

void dxTimelinePane::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
    m_dragState = Idle;
}
