#include "ChannelDisplay.h"

#include "BarImage.xpm"
#include "FocusOutline.h"
#include "FrameImage.xpm"
#include "SelectedFrameImage.xpm"

#include <algorithm>
#include <wx/dcbuffer.h>

namespace {
const wxColour kDark(64, 64, 64);
const wxColour kFixtureStart(255, 140, 0);
constexpr int kNumberTop = 5;
constexpr int kPercentTop = 45;

int Percent(int level) {
    return (level * 100 + 128) / 255;
}
} // namespace

wxBEGIN_EVENT_TABLE(dxChannelDisplay, wxWindow)
    EVT_PAINT(dxChannelDisplay::OnPaint)
    EVT_MOUSE_EVENTS(dxChannelDisplay::OnMouse)
    EVT_MOUSE_CAPTURE_LOST(dxChannelDisplay::OnMouseCaptureLost)
    EVT_SET_FOCUS(dxChannelDisplay::OnFocusChange)
    EVT_KILL_FOCUS(dxChannelDisplay::OnFocusChange)
    EVT_SCROLLWIN(dxChannelDisplay::OnScroll)
    EVT_SIZE(dxChannelDisplay::OnSize)
    EVT_TIMER(dxChannelDisplay::kRefreshTimerId, dxChannelDisplay::OnRefreshTimer)
wxEND_EVENT_TABLE()

dxChannelDisplay::dxChannelDisplay(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size)
    : wxWindow(parent, id, pos, size, wxVSCROLL, "panel"), m_frameImage(FrameImage_xpm),
      m_selectedFrameImage(SelectedFrameImage_xpm), m_barImage(BarImage_xpm),
      m_cellImages(m_barImage, m_frameImage, m_selectedFrameImage, kDark,
                   wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold())),
      m_refreshTimer(this, kRefreshTimerId) {
    SetMinSize(wxSize(100, 100));
    SetBackgroundColour(kDark);
    SetScrollbar(wxVERTICAL, 0, 16, kChannelCount, false);
    m_refreshTimer.Start(kRefreshPeriodMs);
}

// The timer must not fire into a half-destroyed window.
dxChannelDisplay::~dxChannelDisplay() {
    m_refreshTimer.Stop();
}

void dxChannelDisplay::SetLevels(const DmxLevels& levels) {
    m_channels.SetLevels(levels);
}

void dxChannelDisplay::SetLevels(const DmxLevels* levels) {
    if (levels)
        m_channels.SetLevels(*levels);
}

void dxChannelDisplay::ClearLevels() {
    m_channels.ClearLevels();
}

void dxChannelDisplay::SetChannelLabels(std::vector<ChannelLabel> labels) {
    labels.resize(std::min<std::size_t>(labels.size(), kChannelCount));
    m_labels = std::move(labels);
    m_tipChannel = 0;
    UnsetToolTip();
    Refresh(false);
}

wxString dxChannelDisplay::LabelText(int channel) const {
    if (channel < 1 || channel > static_cast<int>(m_labels.size()))
        return wxString();
    const ChannelLabel& label = m_labels[channel - 1];
    if (!label.Patched())
        return wxString();
    wxString text = wxString::Format("%d %s", channel, wxString::FromUTF8(label.fixture));
    if (!label.channel.empty())
        text << " " << wxString::FromUTF8(label.channel);
    return text;
}

void dxChannelDisplay::SelectChannel(int, int) {}

void dxChannelDisplay::AdjustSelected(int) {}

wxString dxChannelDisplay::PercentText(int level) {
    if (level == 0)
        return wxString();
    return wxString::Format("%d", Percent(level));
}

dxChannelDisplay::Grid dxChannelDisplay::CurrentGrid() const {
    wxSize client = GetClientSize();
    Grid grid;
    grid.columns = client.GetWidth() / kCellWidth;
    grid.rows = (client.GetHeight() - kTopBand) / kCellHeight;
    grid.position = m_position;
    return grid;
}

int dxChannelDisplay::LastPosition(const Grid& grid) {
    if (grid.columns < 1 || grid.rows < 1)
        return 0;
    return std::max(0, kChannelCount - grid.rows * grid.columns);
}

int dxChannelDisplay::ChannelAt(int x, int y) const {
    Grid grid = CurrentGrid();
    int c = x / kCellWidth;
    int r = (y - kTopBand) / kCellHeight;
    if (r < 0 || c < 0 || c >= grid.columns || r >= grid.rows)
        return 0;
    return grid.position + r * grid.columns + c + 1;
}

// The thumb covers one row's worth of channels and the range stops where the
// last row ends with channel 512; a window without cells still gets the same
// formula.
void dxChannelDisplay::ResetScrollbar(const Grid& grid) {
    SetScrollbar(wxVERTICAL, grid.position, grid.columns,
                 kChannelCount - (grid.rows - 1) * grid.columns, false);
}

void dxChannelDisplay::OnPaint(wxPaintEvent&) {
    // Asked at every paint: the window may have moved to a screen of
    // another scale.
    m_cellImages.SetScale(GetContentScaleFactor());
    wxBufferedPaintDC dc(this, wxBUFFER_CLIENT_AREA);
    dc.SetBrush(wxBrush(kDark));
    dc.SetPen(wxPen(kDark));

    Grid grid = CurrentGrid();
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
    if (grid.columns < 1 || grid.rows < 1)
        return;
    // The refresh timer invalidates single cells; the rest stay as they are.
    const wxRegion& update = GetUpdateRegion();
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            int index = grid.position + r * grid.columns + c;
            wxRect cell(kCellWidth * c, kTopBand + kCellHeight * r, kCellWidth, kCellHeight);
            if (index < kChannelCount && update.Contains(cell) != wxOutRegion)
                DrawCell(dc, index, cell.x, cell.y);
        }
    }
    // Last, so that a cell drawn again does not cover it.
    if (HasFocus())
        DrawFocusOutline(dc, GetClientRect());
}

void dxChannelDisplay::OnFocusChange(wxFocusEvent& event) {
    Refresh(false);
    event.Skip();
}

void dxChannelDisplay::DrawCell(wxDC& dc, int index, int x, int y) {
    int level = m_channels.m_levels[index];
    bool selected = m_channels.m_channelFlags[index] & kSelectedFlag;
    dc.DrawBitmap(m_cellImages.Cell(level, selected), x, y, false);
    if (index < static_cast<int>(m_labels.size()) && m_labels[index].startsFixture)
        DrawFixtureStart(dc, x, y);
    DrawCentred(dc, m_cellImages.Number(index + 1), x + kCellWidth / 2, y + kNumberTop);
    if (level != 0)
        DrawCentred(dc, m_cellImages.Percent(Percent(level)), x + kCellWidth / 2, y + kPercentTop);
}

void dxChannelDisplay::DrawCentred(wxDC& dc, const wxBitmap& text, int centreX, int y) {
    dc.DrawBitmap(text, centreX - static_cast<int>(text.GetLogicalWidth()) / 2, y, true);
}

// Inside the frame's ring, left of where the texts and the bar start, so that
// the selection frame and the focus outline stay whole.
void dxChannelDisplay::DrawFixtureStart(wxDC& dc, int x, int y) {
    dc.SetBrush(wxBrush(kFixtureStart));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(x + 2, y + 2, 2, kCellHeight - 4);
}

// A 32-pixel cell has no room for a fixture's name, so the cell under the
// pointer says it in the tooltip; the tip changes only when the pointer
// reaches another channel.
void dxChannelDisplay::FollowHover(int x, int y) {
    int channel = ChannelAt(x, y);
    if (channel == m_tipChannel)
        return;
    m_tipChannel = channel;
    wxString text = LabelText(channel);
    if (text.empty())
        UnsetToolTip();
    else
        SetToolTip(text);
}

void dxChannelDisplay::OnRefreshTimer(wxTimerEvent&) {
    Grid grid = CurrentGrid();
    int visible = grid.columns > 0 && grid.rows > 0 ? grid.rows * grid.columns : 0;
    for (int i = 0; i < kChannelCount; ++i) {
        std::uint8_t& flags = m_channels.m_channelFlags[i];
        if (!(flags & kRedrawFlag))
            continue;
        if (i >= grid.position && i < grid.position + visible) {
            int r = (i - grid.position) / grid.columns;
            int c = (i - grid.position) % grid.columns;
            RefreshRect(wxRect(kCellWidth * c, kTopBand + kCellHeight * r, kCellWidth, kCellHeight),
                        false);
        }
        flags &= ~kRedrawFlag;
    }
}

// A larger window can show channels behind the last row, so the position is
// brought back within reach here, before anything paints or hit-tests with it.
void dxChannelDisplay::OnSize(wxSizeEvent& event) {
    Grid grid = CurrentGrid();
    m_position = std::min(m_position, LastPosition(grid));
    grid.position = m_position;
    ResetScrollbar(grid);
    Refresh(false);
    event.Skip();
}

void dxChannelDisplay::ScrollTo(int position) {
    int last = LastPosition(CurrentGrid());
    position = std::clamp(position, 0, last);
    // The bar is set even when the grid stays: a native bar may have moved
    // on its own already.
    SetScrollPos(wxVERTICAL, position, true);
    if (position != m_position) {
        m_position = position;
        Refresh(false);
    }
}

// Some toolkits (GTK) move the native bar before the event arrives and send
// where it now stands; others leave the step to the program and send the old
// position. A position that differs from the grid's is therefore the bar's
// own and is followed; otherwise the step is taken here: a row for a line, a
// screenful less one row for a page.
void dxChannelDisplay::OnScroll(wxScrollWinEvent& event) {
    Grid grid = CurrentGrid();
    int row = std::max(grid.columns, 1);
    int page = std::max(grid.rows - 1, 1) * row;
    wxEventType type = event.GetEventType();
    int target = m_position;
    if (type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE ||
        event.GetPosition() != m_position)
        target = event.GetPosition();
    else if (type == wxEVT_SCROLLWIN_TOP)
        target = 0;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        target = LastPosition(grid);
    else if (type == wxEVT_SCROLLWIN_LINEUP)
        target -= row;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        target += row;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        target -= page;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        target += page;
    ScrollTo(target);
}

// One row per notch; a touchpad's small steps add up to notches.
void dxChannelDisplay::OnWheel(const wxMouseEvent& event) {
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() <= 0)
        return;
    m_wheelRotation += event.GetWheelRotation();
    int notches = m_wheelRotation / event.GetWheelDelta();
    m_wheelRotation -= notches * event.GetWheelDelta();
    if (notches != 0)
        ScrollTo(m_position - notches * std::max(CurrentGrid().columns, 1));
}

void dxChannelDisplay::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {}

// A press remembers where it happened; what it means is decided by what
// follows: a release makes it a click, the first motion a drag that selects
// the channel under the press point and then moves the levels.
void dxChannelDisplay::OnMouse(wxMouseEvent& event) {
    // Consuming the press also keeps the toolkit from focusing the pane, and
    // the keypad keys reach the frame only from a focused child.
    if ((event.LeftDown() || event.RightDown()) && !HasFocus())
        SetFocus();
    if (event.LeftDown() && m_dragState == Idle) {
        m_dragState = LeftPressed;
        m_lastMouse = event.GetPosition();
        Capture();
    }
    if (event.LeftUp())
        OnLeftUp(event);
    if (event.RightDown() && m_dragState == Idle) {
        m_dragState = RightDragging;
        m_lastMouse = event.GetPosition();
        Capture();
    }
    if (event.RightUp()) {
        if (m_dragState == RightDragging) {
            m_dragState = Idle;
            m_lastMouse = event.GetPosition();
        }
        ReleaseCapture();
    }
    if (event.Dragging())
        OnDragMotion(event);
    else if (event.Moving() && !m_labels.empty())
        FollowHover(event.GetX(), event.GetY());
    if (event.Leaving())
        m_dragState = Idle;
    if (event.GetEventType() == wxEVT_MOUSEWHEEL)
        OnWheel(event);
}

void dxChannelDisplay::OnLeftUp(const wxMouseEvent& event) {
    if (m_dragState == LeftPressed) {
        SelectChannel(ChannelAt(m_lastMouse.x, m_lastMouse.y),
                      event.ControlDown() ? kToggleAdd : kToggleOnly);
        m_dragState = Idle;
    } else if (m_dragState == LeftDragging) {
        m_dragState = Idle;
    }
    ReleaseCapture();
}

// Moving up raises: 4 level steps per pixel with the left button, 1 with the
// right.
void dxChannelDisplay::OnDragMotion(const wxMouseEvent& event) {
    if (m_dragState == LeftPressed) {
        m_dragState = LeftDragging;
        SelectChannel(ChannelAt(m_lastMouse.x, m_lastMouse.y),
                      event.ControlDown() ? kAddOnDrag : kOnlyOnDrag);
    }
    if (m_dragState == LeftDragging || m_dragState == RightDragging) {
        int delta = m_lastMouse.y - event.GetY();
        m_lastMouse = event.GetPosition();
        AdjustSelected(m_dragState == LeftDragging ? 4 * delta : delta);
    }
}

// A press while the capture is still held (the pointer left the window
// during a drag) keeps the capture it has rather than taking it twice.
void dxChannelDisplay::Capture() {
    if (!HasCapture())
        CaptureMouse();
}

void dxChannelDisplay::ReleaseCapture() {
    if (HasCapture())
        ReleaseMouse();
}
