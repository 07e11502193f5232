#include "TimelinePane.h"

#include "FocusOutline.h"
#include "TimelineCurveLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

namespace {

// Time labels change with zoom and pan; more widths than this start afresh.
constexpr std::size_t kMaxTextWidths = 256;
// A press that moves less than this is a click.
constexpr int kClickSlop = 3;
// One notch of the wheel.
constexpr double kZoomStep = 1.25;
// An arrow key pans by this part of the pane's width.
constexpr double kPanStep = 0.1;

// The playhead's line, in pixels.
constexpr int kPlayheadWidth = 2;

bool IsZoomInKey(int key) {
    return key == '+' || key == '=' || key == WXK_ADD || key == WXK_NUMPAD_ADD;
}

bool IsZoomOutKey(int key) {
    return key == '-' || key == WXK_SUBTRACT || key == WXK_NUMPAD_SUBTRACT;
}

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

// Measuring a label lays it out anew; only centred and right-aligned ones
// need their width, and the pane shows the same few of them redraw after
// redraw.
int TextWidth(wxDC& dc, const std::string& text, TimelineTextWidths& widths) {
    auto known = widths.find(text);
    if (known != widths.end())
        return known->second;
    if (widths.size() >= kMaxTextWidths)
        widths.clear();
    int width = dc.GetTextExtent(wxString::FromUTF8(text)).GetWidth();
    widths.emplace(text, width);
    return width;
}

void DrawText(wxDC& dc, const std::string& text, double x, double top, Align align,
              TimelineTextWidths& widths) {
    if (text.empty())
        return;
    int width = align == Align::Left ? 0 : TextWidth(dc, text, widths);
    int left = static_cast<int>(x) - (align == Align::Left     ? 0
                                      : align == Align::Centre ? width / 2
                                                               : width);
    // The DC would measure the text again to track the area drawn; its
    // graphics context draws it alone.
    wxString label = wxString::FromUTF8(text);
    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
        gc->DrawText(label, left, static_cast<int>(top));
    else
        dc.DrawText(label, left, static_cast<int>(top));
}

// The cairo context behind dc; none when it draws otherwise.
cairo_t* CairoOf(wxDC& dc) {
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return nullptr;
    return static_cast<cairo_t*>(gc->GetNativeContext());
}

// A mark at the end of the run sits on the right edge: keep all of its line.
TimelineRect PlotClip(const TimelinePicture& picture) {
    TimelineRect clip = picture.plot;
    clip.width += 2;
    return clip;
}

// The antialiasing of the graphics context behind dc, if it has one.
void SetAntialiasing(wxDC& dc, bool on) {
    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
        gc->SetAntialiasMode(on ? wxANTIALIAS_DEFAULT : wxANTIALIAS_NONE);
}

void AddOutline(const BandShape& band, std::vector<wxPoint>& points, std::vector<int>& counts) {
    if (band.outline.size() < 3)
        return;
    for (const TimelinePoint& point : band.outline)
        points.push_back(Point(point));
    counts.push_back(static_cast<int>(band.outline.size()));
}

// A 1-pixel line on whole pixels covers whole pixels: upright and level
// edges, square-capped and mitred, go in one path the drawing library fills
// as plain boxes, and the square caps close their corners. Only the ramps go
// through the anti-aliased stroke, their round caps rounding the corners
// they meet as the outline's joins would.
void StrokeBandEdges(wxDC& dc, const TimelinePicture& picture) {
    wxPen pen(Colour(TimelineColours::kBandEdge));
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc) {
        dc.SetPen(pen);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        std::vector<wxPoint> points;
        std::vector<int> counts;
        for (const BandShape& band : picture.bands) {
            points.clear();
            counts.clear();
            AddOutline(band, points, counts);
            if (!counts.empty())
                dc.DrawPolygon(counts[0], points.data());
        }
        return;
    }
    wxGraphicsPath square = gc->CreatePath(), ramps = gc->CreatePath();
    for (const BandShape& band : picture.bands) {
        std::size_t count = band.outline.size();
        if (count < 3)
            continue;
        for (std::size_t i = 0; i < count; ++i) {
            wxPoint from = Point(band.outline[i]), to = Point(band.outline[(i + 1) % count]);
            wxGraphicsPath& path = from.x == to.x || from.y == to.y ? square : ramps;
            path.MoveToPoint(from.x, from.y);
            path.AddLineToPoint(to.x, to.y);
        }
    }
    gc->SetPen(pen);
    gc->StrokePath(ramps);
    pen.SetCap(wxCAP_PROJECTING);
    pen.SetJoin(wxJOIN_MITER);
    gc->SetPen(pen);
    gc->StrokePath(square);
    // The DC sets a pen on its context only when it differs from its own.
    gc->SetPen(dc.GetPen());
}

// The fills of one colour go in one path. Their edges lie on whole pixels,
// but for the ramps, which their edge lines cover: without anti-aliasing
// they look the same and cost a fraction. The edge lines keep it.
void PaintBands(wxDC& dc, const TimelinePicture& picture, TimelineTextWidths& widths) {
    std::vector<TimelineRgb> fills;
    for (const BandShape& band : picture.bands)
        if (std::find(fills.begin(), fills.end(), band.fill) == fills.end())
            fills.push_back(band.fill);
    std::vector<wxPoint> points;
    std::vector<int> counts;
    dc.SetPen(*wxTRANSPARENT_PEN);
    SetAntialiasing(dc, false);
    for (const TimelineRgb& fill : fills) {
        points.clear();
        counts.clear();
        for (const BandShape& band : picture.bands)
            if (band.fill == fill)
                AddOutline(band, points, counts);
        if (counts.empty())
            continue;
        dc.SetBrush(wxBrush(Colour(fill)));
        // The toolkit wants a polygon on its own drawn as one.
        if (counts.size() == 1)
            dc.DrawPolygon(counts[0], points.data());
        else
            dc.DrawPolyPolygon(static_cast<int>(counts.size()), counts.data(), points.data());
    }
    SetAntialiasing(dc, true);
    StrokeBandEdges(dc, picture);
    dc.SetTextForeground(Colour(TimelineColours::kText));
    for (const BandShape& band : picture.bands)
        DrawText(dc, band.label, band.labelX, picture.plot.y + 2, Align::Left, widths);
}

void PaintMarks(wxDC& dc, const TimelinePicture& picture, TimelineTextWidths& widths) {
    const TimelineRect& plot = picture.plot;
    for (const MarkShape& mark : picture.marks) {
        int x = static_cast<int>(std::lround(mark.x));
        dc.SetPen(wxPen(Colour(mark.colour), 2));
        dc.DrawLine(x, static_cast<int>(plot.y), x, static_cast<int>(plot.Bottom()));
        dc.SetTextForeground(Colour(mark.colour));
        DrawText(dc, mark.label, mark.x - 4, plot.y + 16, Align::Right, widths);
    }
}

// Within the DC's own clipping, the graphics context behind it keeps a
// strip's clipping to itself: the DC would set its whole clipping anew twice
// for every strip.
class StripClipper {
public:
    StripClipper(wxDC& dc, const wxRect& columns) : m_gc(dc.GetGraphicsContext()) {
        if (m_gc) {
            m_gc->PushState();
            m_gc->Clip(columns.x, columns.y, columns.width, columns.height);
        } else {
            m_dcClipper.emplace(dc, columns);
        }
    }
    ~StripClipper() {
        if (m_gc)
            m_gc->PopState();
    }
    StripClipper(const StripClipper&) = delete;
    StripClipper& operator=(const StripClipper&) = delete;

private:
    wxGraphicsContext* m_gc;
    std::optional<wxDCClipper> m_dcClipper;
};

// Each strip is stroked within its own columns (see CurveStrip).
void PaintCurves(wxDC& dc, const TimelinePicture& picture) {
    const TimelineRect& plot = picture.plot;
    std::vector<wxPoint> points;
    for (const CurveShape& curve : picture.curves) {
        dc.SetPen(wxPen(Colour(curve.colour), static_cast<int>(TimelineLayout::kCurveWidth)));
        for (const CurveStrip& strip : curve.strips) {
            points.clear();
            for (std::size_t i = strip.first; i < strip.last; ++i)
                points.push_back(Point(curve.points[i]));
            int left = static_cast<int>(std::lround(strip.left));
            StripClipper clipper(dc, wxRect(left, static_cast<int>(plot.y),
                                            static_cast<int>(std::lround(strip.right)) - left,
                                            static_cast<int>(plot.height)));
            dc.DrawLines(static_cast<int>(points.size()), points.data());
        }
    }
}

void PaintAxes(wxDC& dc, const TimelinePicture& picture, TimelineTextWidths& widths) {
    const TimelineRect& plot = picture.plot;
    int left = static_cast<int>(plot.x), right = static_cast<int>(plot.Right());
    int bottom = static_cast<int>(plot.Bottom());
    int lineHeight = dc.GetCharHeight();
    dc.SetTextForeground(Colour(TimelineColours::kText));
    for (const TickShape& tick : picture.levelTicks) {
        int y = static_cast<int>(tick.position);
        dc.SetPen(wxPen(Colour(TimelineColours::kGrid)));
        dc.DrawLine(left, y, right, y);
        DrawText(dc, tick.label, plot.x - 4, tick.position - lineHeight / 2.0, Align::Right,
                 widths);
    }
    dc.SetPen(wxPen(Colour(TimelineColours::kText)));
    for (const TickShape& tick : picture.timeTicks) {
        int x = static_cast<int>(tick.position);
        dc.DrawLine(x, bottom, x, bottom + 4);
        DrawText(dc, tick.label, tick.position, picture.axisY, Align::Centre, widths);
    }
}

void PaintHeader(wxDC& dc, const TimelinePicture& picture, TimelineTextWidths& widths) {
    int swatch = static_cast<int>(TimelineLayout::kSwatch);
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (const LegendEntry& entry : picture.legend) {
        dc.SetBrush(wxBrush(Colour(entry.colour)));
        dc.DrawRectangle(static_cast<int>(entry.x), static_cast<int>(picture.headerY) + 2, swatch,
                         swatch);
        DrawText(dc, entry.label, entry.x + swatch + 4, picture.headerY, Align::Left, widths);
    }
    DrawText(dc, picture.totalText, picture.plot.Right(), picture.headerY, Align::Right, widths);
}

} // namespace

wxBEGIN_EVENT_TABLE(dxTimelinePane, wxWindow)
    EVT_PAINT(dxTimelinePane::OnPaint)
    EVT_SIZE(dxTimelinePane::OnSize)
    EVT_MOUSE_EVENTS(dxTimelinePane::OnMouse)
    EVT_MOUSE_CAPTURE_LOST(dxTimelinePane::OnMouseCaptureLost)
    EVT_KEY_DOWN(dxTimelinePane::OnKeyDown)
    EVT_SET_FOCUS(dxTimelinePane::OnFocusChange)
    EVT_KILL_FOCUS(dxTimelinePane::OnFocusChange)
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
    // A new name changes the legend, which lies outside every span of time
    // the background is redrawn in: the whole of it is drawn again.
    bool namesChanged = subject.channelNames != m_channelNames;
    bool channelsChanged = subject.channels != m_channels || namesChanged;
    bool selectionChanged = subject.selectedSlot != m_selectedSlot;
    bool playheadChanged = subject.playhead != m_playhead;
    if (!stepsChanged && !channelsChanged && !selectionChanged && !playheadChanged)
        return false;
    if (listChanged)
        m_fitted = true;
    m_cueList = subject.cueList;
    m_channels = std::move(subject.channels);
    m_channelNames = std::move(subject.channelNames);
    m_selectedSlot = subject.selectedSlot;
    m_playhead = subject.playhead;
    if (stepsChanged || channelsChanged)
        Rebuild(m_cueList ? *m_cueList : CueSlots());
    if (namesChanged)
        m_changedCurves.reset();
    if (stepsChanged || channelsChanged || selectionChanged) {
        m_playheadTime = ::PlayheadTime(m_timeline, m_playhead);
        Refresh(false);
    } else {
        MovePlayhead(::PlayheadTime(m_timeline, m_playhead));
    }
    return true;
}

// An edit of levels alone leaves the bitmap right but for the span of time
// whose curves changed; the spans of edits between two paints add up.
void dxTimelinePane::Rebuild(const CueSlots& cueList) {
    m_shownSteps = std::make_unique<CueSlots>(cueList);
    CueTimeline timeline = BuildCueTimeline(cueList);
    std::vector<ChannelCurve> curves;
    for (int channel : m_channels)
        curves.push_back(BuildChannelCurve(cueList, timeline, channel));
    std::optional<TimelineSpan> changed = ChangedSpan(m_timeline, m_curves, timeline, curves);
    if (!changed || !m_changedCurves)
        m_changedCurves.reset();
    else if (m_changedCurves->Empty())
        m_changedCurves = changed;
    else if (!changed->Empty())
        m_changedCurves = TimelineSpan{std::min(m_changedCurves->from, changed->from),
                                       std::max(m_changedCurves->to, changed->to)};
    m_timeline = std::move(timeline);
    m_curves = std::move(curves);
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
                        m_selectedSlot, m_channelNames);
}

dxTimelinePane::BackgroundKey dxTimelinePane::CurrentBackgroundKey() const {
    return {GetClientSize(), m_scale.Start(), m_scale.MsPerPixel(), m_revision, m_selectedSlot};
}

const wxBitmap& dxTimelinePane::Background() {
    BackgroundKey key = CurrentBackgroundKey();
    if (m_background.IsOk() && key == m_backgroundKey)
        return m_background;
    BackgroundKey unchanged = m_backgroundKey;
    unchanged.revision = key.revision;
    unchanged.selectedSlot = key.selectedSlot;
    unchanged.start = key.start;
    bool curvesOnly = key.revision == m_backgroundKey.revision || m_changedCurves.has_value();
    int panned = PannedPixels(key);
    bool inPlace = m_background.IsOk() && unchanged == key && curvesOnly &&
                   (key.start == m_backgroundKey.start || panned != 0);
    if (!m_background.IsOk() || m_background.GetSize() != key.size)
        m_background.Create(key.size);
    TimelinePicture picture = Picture();
    wxRect plotArea = Rect(picture.plot);
    plotArea.width += 2;
    // Copied before the DC draws into the bitmap.
    wxBitmap plotBefore = inPlace && panned != 0 ? m_background.GetSubBitmap(plotArea) : wxBitmap();
    {
        wxMemoryDC dc(m_background);
        if (inPlace) {
            if (panned != 0)
                PaintPanned(dc, picture, plotBefore, panned);
            PaintSpanAgain(dc, picture, m_changedCurves.value_or(TimelineSpan{}));
            if (key.selectedSlot != m_backgroundKey.selectedSlot) {
                PaintBandAgain(dc, picture, m_backgroundKey.selectedSlot);
                PaintBandAgain(dc, picture, key.selectedSlot);
            }
        } else {
            PaintBackground(dc, picture);
        }
    }
    m_backgroundKey = key;
    m_changedCurves = TimelineSpan{};
    return m_background;
}

// How many whole pixels the picture moved right since the bitmap was drawn,
// at the same zoom; 0 when it did not move by whole pixels or by more than
// half the plot, which is drawn whole.
int dxTimelinePane::PannedPixels(const BackgroundKey& key) const {
    if (key.msPerPixel != m_backgroundKey.msPerPixel || key.size != m_backgroundKey.size)
        return 0;
    double moved = (m_backgroundKey.start - key.start) / key.msPerPixel;
    double whole = std::round(moved);
    double plotWidth = TimelinePlotArea(key.size.GetWidth(), key.size.GetHeight()).width;
    if (std::abs(moved - whole) > 1e-6 || std::abs(whole) > plotWidth / 2)
        return 0;
    return static_cast<int>(whole);
}

// The plot's picture moves over by dx; drawn again are the columns that
// come into view, the bands at either edge before and after (a band cut by
// an edge keeps its label at the edge), and the time axis below the plot.
void dxTimelinePane::PaintPanned(wxDC& dc, const TimelinePicture& picture,
                                 const wxBitmap& plotBefore, int dx) const {
    const TimelineRect& plot = picture.plot;
    {
        wxRect area = Rect(plot);
        area.width = plotBefore.GetWidth();
        wxDCClipper clipper(dc, area);
        dc.DrawBitmap(plotBefore, static_cast<int>(plot.x) + dx, static_cast<int>(plot.y));
    }
    double room = TimelineLayout::kBandLabelRoom;
    if (dx > 0)
        PaintColumnsAgain(dc, picture, plot.x, plot.x + dx + room);
    else
        PaintColumnsAgain(dc, picture, plot.Right() + dx - room, plot.Right() + 2);
    for (double x : {plot.x, plot.Right(), plot.x + dx, plot.Right() + dx}) {
        int band = m_timeline.BandAt(static_cast<TimelineMs>(std::floor(m_scale.ToTime(x))));
        if (band < 0)
            continue;
        if (std::optional<TimelineRect> area = BandArea(picture, m_timeline.bands[band].slot))
            PaintColumnsAgain(dc, picture, area->x, area->Right() + room);
    }
    wxSize size = GetClientSize();
    int axisTop = static_cast<int>(plot.Bottom());
    wxDCClipper clipper(dc, wxRect(0, axisTop, size.GetWidth(), size.GetHeight() - axisTop));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(Colour(TimelineColours::kBackground)));
    dc.DrawRectangle(0, axisTop, size.GetWidth(), size.GetHeight() - axisTop);
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    PaintAxes(dc, picture, m_textWidths);
}

// When the DC draws with cairo, the curves are drawn meanwhile (see
// TimelineCurveLayer).
void dxTimelinePane::PaintBackground(wxDC& dc, const TimelinePicture& picture) {
    m_curveLayer.reset();
    if (CairoOf(dc))
        m_curveLayer =
            std::make_unique<TimelineCurveLayer>(picture.curves, picture.plot, PlotClip(picture));
    dc.SetBackground(wxBrush(Colour(TimelineColours::kBackground)));
    dc.Clear();
    PaintPlot(dc, picture, m_curveLayer.get());
    dc.SetTextForeground(Colour(TimelineColours::kText));
    PaintHeader(dc, picture, m_textWidths);
}

void dxTimelinePane::PaintPlot(wxDC& dc, const TimelinePicture& picture,
                               TimelineCurveLayer* curves) const {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(Colour(TimelineColours::kPlot)));
    dc.DrawRectangle(Rect(picture.plot));
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    PaintAxes(dc, picture, m_textWidths);
    wxDCClipper clipper(dc, Rect(PlotClip(picture)));
    PaintBands(dc, picture, m_textWidths);
    PaintMarks(dc, picture, m_textWidths);
    if (curves)
        curves->PaintOver(CairoOf(dc));
    else
        PaintCurves(dc, picture);
}

// Over the picture as it was, only the band whose selection changed is
// drawn again, with all that lies on it: a fraction of the whole.
void dxTimelinePane::PaintBandAgain(wxDC& dc, const TimelinePicture& picture, int slot) const {
    if (std::optional<TimelineRect> area = BandArea(picture, slot))
        PaintColumnsAgain(dc, picture, area->x, area->Right());
}

// The curves' lines reach a line's width and a pixel beyond their points.
void dxTimelinePane::PaintSpanAgain(wxDC& dc, const TimelinePicture& picture,
                                    const TimelineSpan& span) const {
    if (span.Empty())
        return;
    double reach = TimelineLayout::kCurveWidth + 1;
    PaintColumnsAgain(dc, picture, m_scale.ToX(static_cast<double>(span.from)) - reach,
                      m_scale.ToX(static_cast<double>(span.to)) + reach);
}

void dxTimelinePane::PaintColumnsAgain(wxDC& dc, const TimelinePicture& picture, double left,
                                       double right) const {
    const TimelineRect& plot = picture.plot;
    left = std::max(std::floor(left), plot.x);
    right = std::min(std::ceil(right), plot.Right() + 2);
    if (right <= left)
        return;
    wxRect columns(static_cast<int>(left), static_cast<int>(plot.y), static_cast<int>(right - left),
                   static_cast<int>(plot.height));
    wxDCClipper clipper(dc, columns);
    // Right of the plot, marks and curves end on the background.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(Colour(TimelineColours::kBackground)));
    dc.DrawRectangle(columns);
    PaintPlot(dc, PictureWithin(picture, left, right));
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
    // Where typed keys go: the pane that has them shows it.
    if (HasFocus())
        DrawFocusOutline(dc, GetClientRect());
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
        SetFocus();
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

void dxTimelinePane::OnKeyDown(wxKeyEvent& event) {
    int key = event.GetKeyCode();
    // Plus takes Shift on many layouts, so Shift is left out of the test.
    int modifiers = event.GetModifiers() & ~wxMOD_SHIFT;
    bool arrow = (key == WXK_LEFT || key == WXK_RIGHT) && !event.ShiftDown();
    int direction = key == WXK_RIGHT ? 1 : -1;
    if (modifiers == wxMOD_CONTROL && IsZoomInKey(key)) {
        ZoomAroundCentre(kZoomStep);
    } else if (modifiers == wxMOD_CONTROL && IsZoomOutKey(key)) {
        ZoomAroundCentre(1 / kZoomStep);
    } else if (modifiers == wxMOD_CONTROL && (key == '0' || key == WXK_NUMPAD0)) {
        m_fitted = true;
        FitAll();
        Refresh(false);
    } else if (modifiers == wxMOD_NONE && arrow) {
        m_scale.PanBy(-direction * kPanStep * GetClientSize().GetWidth());
        m_fitted = false;
        Refresh(false);
    } else if (modifiers == wxMOD_ALT && arrow) {
        StepToNeighbour(direction);
    } else {
        event.Skip();
    }
}

void dxTimelinePane::ZoomAroundCentre(double factor) {
    wxSize size = GetClientSize();
    TimelineRect plot = TimelinePlotArea(size.GetWidth(), size.GetHeight());
    m_scale.ZoomAround(plot.x + plot.width / 2, factor);
    m_fitted = false;
    Refresh(false);
}

void dxTimelinePane::StepToNeighbour(int direction) {
    const std::vector<TimelineBand>& bands = m_timeline.bands;
    if (bands.empty() || !m_stepClicked)
        return;
    auto selected = std::find_if(bands.begin(), bands.end(), [this](const TimelineBand& band) {
        return band.slot == m_selectedSlot;
    });
    int index = static_cast<int>(selected - bands.begin());
    if (selected == bands.end())
        index = direction > 0 ? 0 : static_cast<int>(bands.size()) - 1;
    else
        index = std::clamp(index + direction, 0, static_cast<int>(bands.size()) - 1);
    m_stepClicked(bands[index].slot);
}

void dxTimelinePane::OnFocusChange(wxFocusEvent& event) {
    Refresh(false);
    event.Skip();
}
