// The channel grid on its own: geometry, scrolling, the refresh timer,
// gestures from real mouse events, and what a painted cell looks like.

#include "ChannelDisplay.h"

#include "BarImage.xpm"
#include "CellImages.h"
#include "ChannelEditor.h"
#include "FrameImage.xpm"
#include "GuiTestSupport.h"
#include "SelectedFrameImage.xpm"
#include "XTestInput.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

namespace {

struct Call {
    char op; // 's' SelectChannel, 'a' AdjustSelected
    int first;
    int second;
    bool operator==(const Call& other) const {
        return op == other.op && first == other.first && second == other.second;
    }
};

void PrintTo(const Call& call, std::ostream* out) {
    if (call.op == 's')
        *out << "SelectChannel(" << call.first << ", " << call.second << ")";
    else
        *out << "AdjustSelected(" << call.first << ")";
}

Call Select(int channel, int mode) {
    return {'s', channel, mode};
}
Call Adjust(int delta) {
    return {'a', delta, 0};
}

// Records what the gestures ask of the pane.
class RecordingDisplay : public dxChannelDisplay {
public:
    using dxChannelDisplay::dxChannelDisplay;
    void SelectChannel(int channel, int mode) override { calls.push_back(Select(channel, mode)); }
    void AdjustSelected(int delta) override { calls.push_back(Adjust(delta)); }
    std::vector<Call> calls;
};

// Remembers the area each paint of one window had to redraw.
class PaintWatch : public wxEventFilter {
public:
    explicit PaintWatch(wxWindow* window) : m_window(window) { wxEvtHandler::AddFilter(this); }
    ~PaintWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_PAINT && event.GetEventObject() == m_window)
            painted.Union(m_window->GetUpdateRegion());
        return Event_Skip;
    }
    wxRegion painted;

private:
    wxWindow* m_window;
};

wxRect Cell(int column, int row) {
    return wxRect(32 * column, 16 + 64 * row, 32, 64);
}

// A 300 x 200 client area: 9 columns, 2 rows.
template <class Display> class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(500, 400));
        auto* panel = new wxPanel(m_frame);
        m_display = new Display(panel, 6062, wxPoint(10, 10), wxSize(300, 200));
        m_frame->Show();
        ASSERT_TRUE(PumpUntil([this] { return m_display->IsShownOnScreen(); }));
        // The scrollbar's width is known only once the window is on screen.
        m_display->SetClientSize(300, 200);
        ASSERT_TRUE(PumpUntil([this] { return m_display->GetClientSize() == wxSize(300, 200); }));
        SettleTimer();
    }
    void TearDown() override {
        m_frame->Destroy();
        for (int round = 0; round < 100 && !wxTopLevelWindows.empty(); ++round)
            wxTheApp->ProcessIdle();
    }

    // Lets the first ticks clear the redraw flags every cell starts with, and
    // the paints of showing and sizing the window pass.
    void SettleTimer() {
        PumpUntil([this] {
            for (std::uint8_t flags : m_display->ChannelFlags())
                if (flags & 0x01)
                    return false;
            return true;
        });
        for (int round = 0; round < 20; ++round) {
            PaintWatch watch(m_display);
            Pump(150);
            if (watch.painted.IsEmpty())
                break;
        }
    }

    wxPoint OnScreen(int x, int y) const { return m_display->ClientToScreen(wxPoint(x, y)); }

    wxFrame* m_frame = nullptr;
    Display* m_display = nullptr;
};

using DisplayTest = GridTest<RecordingDisplay>;
using EditorGridTest = GridTest<dxChannelEditor>;

} // namespace

TEST(ChannelDisplayPercent, LevelsRoundToTheNearestPercentAndZeroShowsNothing) {
    const std::pair<int, const char*> cases[] = {
        {0, ""},     {1, "0"},    {2, "1"},     {127, "50"},  {128, "50"},
        {191, "75"}, {192, "75"}, {254, "100"}, {255, "100"},
    };
    for (const auto& [level, text] : cases)
        EXPECT_EQ(dxChannelDisplay::PercentText(level), text) << "level " << level;
}

TEST_F(DisplayTest, StartsWithTheWindowsPropertiesAndNoLevels) {
    EXPECT_EQ(m_display->GetName(), "panel");
    EXPECT_EQ(m_display->GetMinSize(), wxSize(100, 100));
    EXPECT_EQ(m_display->GetBackgroundColour(), wxColour(64, 64, 64));
    EXPECT_TRUE(m_display->HasFlag(wxVSCROLL));
    EXPECT_EQ(m_display->GetLevels(), Levels(0));
}

// Events as a toolkit sends them that leaves the step to the program: they
// carry the position the grid is at. One carrying another position comes
// from a bar that has moved already, and the grid follows it.
TEST_F(DisplayTest, ScrollEventsMoveTheGridByRowsAndPagesWithinReach) {
    EXPECT_EQ(m_display->GetScrollThumb(wxVERTICAL), 9);
    EXPECT_EQ(m_display->GetScrollRange(wxVERTICAL), 503);
    EXPECT_EQ(m_display->GetScrollPos(wxVERTICAL), 0);

    const struct {
        wxEventType type;
        int carried; // -1: the grid's own position
        int expected;
    } steps[] = {
        {wxEVT_SCROLLWIN_LINEDOWN, -1, 9},      {wxEVT_SCROLLWIN_PAGEDOWN, -1, 18},
        {wxEVT_SCROLLWIN_LINEUP, -1, 9},        {wxEVT_SCROLLWIN_BOTTOM, -1, 494},
        {wxEVT_SCROLLWIN_LINEDOWN, -1, 494},    {wxEVT_SCROLLWIN_PAGEUP, -1, 485},
        {wxEVT_SCROLLWIN_TOP, -1, 0},           {wxEVT_SCROLLWIN_LINEUP, -1, 0},
        {wxEVT_SCROLLWIN_THUMBTRACK, 200, 200}, {wxEVT_SCROLLWIN_THUMBRELEASE, 600, 494},
        {wxEVT_SCROLLWIN_PAGEUP, 300, 300},
    };
    for (const auto& step : steps) {
        int carried = step.carried < 0 ? m_display->GetScrollPos(wxVERTICAL) : step.carried;
        wxScrollWinEvent scroll(step.type, carried, wxVERTICAL);
        m_display->ProcessWindowEvent(scroll);
        EXPECT_EQ(m_display->GetScrollPos(wxVERTICAL), step.expected) << step.type;
        EXPECT_EQ(m_display->ChannelAt(0, 16), step.expected + 1) << step.type;
    }
    EXPECT_EQ(m_display->ChannelAt(8 * 32 + 31, 16 + 64 + 63), 300 + 18);

    // A notch down shows the next row; two half notches up go back.
    for (int rotation : {-120, 60, 60}) {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelDelta = 120;
        wheel.m_linesPerAction = 3;
        m_display->ProcessWindowEvent(wheel);
    }
    EXPECT_EQ(m_display->GetScrollPos(wxVERTICAL), 300);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -240;
    wheel.m_wheelDelta = 120;
    m_display->ProcessWindowEvent(wheel);
    EXPECT_EQ(m_display->ChannelAt(0, 16), 300 + 18 + 1);
}

TEST_F(DisplayTest, ChannelAtCountsTheBandAsTheFirstRowAndNothingBesideTheGrid) {
    const struct {
        int x, y, channel;
    } cases[] = {
        {0, 0, 1},              // the empty band above the first row
        {40, 10, 2},            //
        {31, 79, 1},            // last pixel of the first cell
        {32, 80, 11},           // second row, second column
        {8 * 32 + 31, 143, 18}, // last cell
        {9 * 32, 50, 0},        // right of the last column
        {10, 144, 0},           // below the last row
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_display->ChannelAt(c.x, c.y), c.channel) << c.x << ", " << c.y;
}

// Tall and wide enough for more than 512 cells: the cells after 512 stay
// empty, and their numbers lie above 512.
TEST_F(DisplayTest, CellsPastTheLastChannelReportNumbersAbove512) {
    m_display->SetClientSize(32 * 33, 16 + 64 * 16);
    ASSERT_TRUE(PumpUntil([this] { return m_display->GetClientSize().GetWidth() == 32 * 33; }));
    EXPECT_EQ(m_display->ChannelAt(16 * 32, 16 + 64 * 15), 512);
    EXPECT_EQ(m_display->ChannelAt(17 * 32, 16 + 64 * 15), 513);
}

// The toolkit hands a paint only the box around what was invalidated, so
// each step changes one visible cell.
TEST_F(DisplayTest, TimerRedrawsOnlyTheChangedVisibleCells) {
    DmxLevels levels = Levels(0);
    const struct {
        int index;
        wxRect cell;
    } steps[] = {{14, Cell(5, 1)}, {2, Cell(2, 0)}};
    for (const auto& step : steps) {
        PaintWatch watch(m_display);
        levels[step.index] += 10;
        levels[99] += 10; // out of view
        m_display->SetLevels(levels);
        ASSERT_TRUE(PumpUntil([&] { return !watch.painted.IsEmpty(); }));
        Pump(120);
        EXPECT_EQ(watch.painted.GetBox(), step.cell) << "index " << step.index;
        EXPECT_EQ(m_display->ChannelFlags()[99] & 0x01, 0) << "cleared although out of view";
    }

    PaintWatch watch(m_display);
    m_display->SetLevels(levels);
    m_display->SetLevels(nullptr);
    Pump(150);
    EXPECT_TRUE(watch.painted.IsEmpty());
    EXPECT_EQ(m_display->GetLevels(), levels);
}

TEST_F(DisplayTest, ClearLevelsZeroesAndFlagsEveryChannel) {
    m_display->SetLevels(Levels(77));
    m_display->ClearLevels();
    EXPECT_EQ(m_display->GetLevels(), Levels(0));
    for (std::uint8_t flags : m_display->ChannelFlags())
        ASSERT_EQ(flags, 0x01);
}

TEST_F(DisplayTest, ClicksReportTheChannelUnderThePressWithTheirMode) {
    wxUIActionSimulator sim;
    sim.MouseMove(OnScreen(32 * 3 + 5, 16 + 64 + 20)); // channel 13
    Pump(30);
    sim.MouseClick();
    sim.MouseMove(OnScreen(32 * 4 + 5, 10)); // the band: channel 5
    Pump(30);
    sim.KeyDown(WXK_CONTROL);
    sim.MouseClick();
    sim.KeyUp(WXK_CONTROL);
    std::vector<Call> expected = {Select(13, 1), Select(5, 0)};
    PumpUntil([&] { return m_display->calls.size() >= expected.size(); });
    EXPECT_EQ(m_display->calls, expected);
    EXPECT_FALSE(m_display->HasCapture());
}

// The channel under the press decides, and every motion event adjusts by
// what it moved: 4 steps per pixel with the left button, 1 with the right.
// Each drag starts apart from the last press, which would otherwise make a
// double click.
TEST_F(DisplayTest, DragsSelectOnceAndAdjustByEachMotion) {
    struct Drag {
        const char* name;
        wxPoint start;
        std::vector<int> moves; // pixels up per motion event
        int button;
        bool ctrl;
        std::vector<Call> expected;
    };
    const Drag drags[] = {
        {"left 5 up", {40, 60}, {5}, wxMOUSE_BTN_LEFT, false, {Select(2, 3), Adjust(20)}},
        {"left 2 then 3 up",
         {100, 120},
         {2, 3},
         wxMOUSE_BTN_LEFT,
         false,
         {Select(13, 3), Adjust(8), Adjust(12)}},
        {"ctrl left", {70, 100}, {1}, wxMOUSE_BTN_LEFT, true, {Select(12, 2), Adjust(4)}},
        {"outside every cell", {40, 175}, {5}, wxMOUSE_BTN_LEFT, false, {Select(0, 3), Adjust(20)}},
        {"right 5 down", {200, 60}, {-5}, wxMOUSE_BTN_RIGHT, false, {Adjust(-5)}},
    };
    wxUIActionSimulator sim;
    for (const Drag& drag : drags) {
        m_display->calls.clear();
        wxPoint at = OnScreen(drag.start.x, drag.start.y);
        sim.MouseMove(at);
        Pump(30);
        if (drag.ctrl)
            sim.KeyDown(WXK_CONTROL);
        sim.MouseDown(drag.button);
        Pump(30);
        for (int up : drag.moves) {
            at.y -= up;
            sim.MouseMove(at);
            Pump(30);
        }
        sim.MouseUp(drag.button);
        if (drag.ctrl)
            sim.KeyUp(WXK_CONTROL);
        PumpUntil([&] { return m_display->calls.size() >= drag.expected.size(); });
        Pump(30);
        EXPECT_EQ(m_display->calls, drag.expected) << drag.name;
        EXPECT_FALSE(m_display->HasCapture()) << drag.name;
    }
}

// Channel 1 at level 200 and selected, channel 2 at 0: the lit bar is the
// bottom 50 pixels, and only the selected frame is yellow.
TEST_F(EditorGridTest, PaintedCellShowsTheBarHeightAndTheSelectedFrame) {
    DmxLevels levels = Levels(0);
    levels[0] = 200;
    m_display->SetLevels(levels);
    m_display->SelectChannel(1, 1);
    Pump(200);

    wxBitmap shot(300, 200, 24);
    {
        wxClientDC window(m_display);
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, 300, 200, &window, 0, 0);
    }
    wxImage image = shot.ConvertToImage();
    auto pixel = [&](int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    const wxColour dark(64, 64, 64);
    const int top = 16;
    EXPECT_EQ(pixel(5, top + 13), dark) << "above the lit part";
    EXPECT_EQ(pixel(5, top + 14), wxColour(0, 0, 0xA5)) << "top of the lit part";
    EXPECT_EQ(pixel(5, top + 50), wxColour(0, 0, 0xA5)) << "bottom of the lit part";
    EXPECT_EQ(pixel(1, top + 32), wxColour(255, 255, 0)) << "selected frame";
    // Outside the ring: the background, or the outline of the keyboard focus,
    // which leaves the ring whole.
    const wxColour outside =
        m_display->HasFocus() ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : dark;
    EXPECT_EQ(pixel(0, top + 32), outside) << "outside the ring";
    EXPECT_EQ(pixel(32 + 1, top + 32), wxColour(0xA1, 0xA1, 0xA1)) << "plain frame";
    EXPECT_EQ(pixel(32 + 5, top + 50), dark) << "level 0 hides the bar";
    EXPECT_EQ(pixel(150, 5), dark) << "the band";

    // White text: the channel numbers at the top, the percent only where
    // the level is not 0.
    auto whitePixels = [&](wxRect box) {
        int count = 0;
        for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
            for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
                count += pixel(x, y) == *wxWHITE;
        return count;
    };
    EXPECT_GT(whitePixels(wxRect(4, top + 5, 24, 14)), 0) << "number of channel 1";
    EXPECT_GT(whitePixels(wxRect(32 + 4, top + 5, 24, 14)), 0) << "number of channel 2";
    EXPECT_GT(whitePixels(wxRect(4, top + 45, 24, 14)), 0) << "percent of channel 1";
    EXPECT_EQ(whitePixels(wxRect(32 + 4, top + 45, 24, 14)), 0) << "no percent at level 0";
}

// Two fixtures on channels 1-3 and 4-5: the first channel of each carries
// the group's mark, the others look as unpatched ones do, and the pointer
// resting on a patched cell names its fixture and channel.
TEST_F(EditorGridTest, PatchedChannelsMarkTheirFixtureAndNameItUnderThePointer) {
    m_display->SetChannelLabels({{"Par 1", "Red", true},
                                 {"Par 1", "Green", false},
                                 {"Par 1", "Blue", false},
                                 {"Dim 2", "Dimmer", true},
                                 {"Dim 2", "Dimmer fine", false}});
    Pump(200);
    wxBitmap shot(300, 200, 24);
    {
        wxClientDC window(m_display);
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, 300, 200, &window, 0, 0);
    }
    wxImage image = shot.ConvertToImage();
    auto pixel = [&](int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    const wxColour mark(255, 140, 0);
    const int middle = 16 + 32;
    EXPECT_EQ(pixel(2, middle), mark) << "start of the first fixture";
    EXPECT_EQ(pixel(3 * 32 + 3, middle), mark) << "start of the second fixture";
    EXPECT_NE(pixel(32 + 2, middle), mark) << "a fixture's second channel";
    EXPECT_NE(pixel(5 * 32 + 2, middle), mark) << "an unpatched channel";
    EXPECT_EQ(pixel(1, middle), wxColour(0xA1, 0xA1, 0xA1)) << "the frame stays whole";

    struct Hover {
        int column, row;
        const char* tip;
    };
    const Hover hovers[] = {
        {1, 0, "2 Par 1 Green"}, {4, 0, "5 Dim 2 Dimmer fine"}, {7, 1, ""}, {0, 0, "1 Par 1 Red"}};
    wxUIActionSimulator sim;
    for (const Hover& hover : hovers) {
        sim.MouseMove(OnScreen(32 * hover.column + 16, 16 + 64 * hover.row + 30));
        PumpUntil([&] { return m_display->GetToolTipText() == hover.tip; });
        EXPECT_EQ(m_display->GetToolTipText(), hover.tip) << hover.column << "," << hover.row;
    }
    EXPECT_EQ(m_display->LabelText(6), "");
    EXPECT_EQ(m_display->LabelText(600), "");
}

namespace {

// What the pane shows now, left of the strip where the overlay scrollbar is
// drawn over the cells.
wxImage Shot(wxWindow* window) {
    wxSize size = window->GetClientSize() - wxSize(16, 0);
    wxBitmap shot(size, 24);
    {
        wxClientDC screen(window);
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    return shot.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

} // namespace

// Real pointer input on the native scrollbar and the wheel: after each, the
// picture is what a repaint from scratch draws, the bar stands where the grid
// is, and a click selects the cell it lands on.
TEST_F(EditorGridTest, RealScrollingKeepsPictureBarAndClicksTogether) {
    DmxLevels levels = Levels(0);
    for (int i = 0; i < 512; ++i)
        levels[i] = static_cast<std::uint8_t>(i % 256);
    m_display->SetLevels(levels);
    Pump(150);

    wxUIActionSimulator sim;
    XTestInput x;
    auto hover = [&](int cx, int cy) {
        sim.MouseMove(OnScreen(cx, cy));
        Pump(250); // the overlay bar widens under the pointer
    };
    const struct {
        const char* name;
        std::function<void()> act;
    } gestures[] = {
        {"wheel over the grid",
         [&] {
             hover(150, 100);
             x.Wheel(-2);
         }},
        {"wheel over the bar",
         [&] {
             hover(296, 100);
             x.Wheel(-1);
         }},
        {"click low in the trough",
         [&] {
             hover(296, 150);
             sim.MouseClick();
         }},
        {"click high in the trough",
         [&] {
             hover(296, 20);
             sim.MouseClick();
         }},
        {"wheel back up over the grid",
         [&] {
             hover(150, 100);
             x.Wheel(1);
         }},
        {"thumb dragged down",
         [&] {
             hover(296, 20);
             sim.MouseDown();
             Pump(50);
             sim.MouseMove(OnScreen(296, 120));
             Pump(50);
             sim.MouseUp();
         }},
    };
    int before = 0;
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        gesture.act();
        Pump(250);
        int position = m_display->GetScrollPos(wxVERTICAL);
        EXPECT_NE(position, before);
        before = position;
        EXPECT_EQ(m_display->ChannelAt(0, 16), position + 1);

        wxImage seen = Shot(m_display);
        m_display->Refresh();
        m_display->Update();
        Pump(50);
        EXPECT_TRUE(SamePixels(seen, Shot(m_display))) << "picture at " << position;

        hover(32 * 2 + 10, 16 + 64 + 30); // third cell of the second row
        sim.MouseClick();
        int clicked = position + 9 + 2 + 1;
        ASSERT_TRUE(PumpUntil([&] { return m_display->IsSelected(clicked); }));
        Pump(150);
        EXPECT_EQ(Shot(m_display).GetRed(32 * 2 + 1, 16 + 64 + 32), 255) << "yellow frame";
        sim.MouseClick(); // deselects it again
        PumpUntil([&] { return !m_display->IsSelected(clicked); });
        Pump(400); // no double click with the next gesture's press
    }
}

// Enlarged while scrolled to the end, the grid moves back so that its last
// row ends with channel 512, for the picture and clicks alike.
TEST_F(EditorGridTest, EnlargingAtTheEndKeepsPictureAndClicksOnOnePosition) {
    wxScrollWinEvent bottom(wxEVT_SCROLLWIN_BOTTOM, 0, wxVERTICAL);
    m_display->ProcessWindowEvent(bottom);
    ASSERT_EQ(m_display->ChannelAt(0, 16), 495);
    m_display->SetClientSize(300, 16 + 64 * 4);
    ASSERT_TRUE(PumpUntil([this] { return m_display->GetClientSize().y == 16 + 64 * 4; }));
    Pump(150);
    EXPECT_EQ(m_display->GetScrollPos(wxVERTICAL), 512 - 36);
    EXPECT_EQ(m_display->ChannelAt(0, 16), 512 - 36 + 1);
    EXPECT_EQ(m_display->ChannelAt(8 * 32, 16 + 64 * 3), 512);
    wxImage seen = Shot(m_display);
    m_display->Refresh();
    m_display->Update();
    Pump(50);
    EXPECT_TRUE(SamePixels(seen, Shot(m_display)));
}

namespace {

// What the X server shows of a window, in the screen's own pixels: at a
// scale of 2 every pixel of the window's client area is 2 x 2 of them.
wxImage PhysicalShot(wxWindow* window, const wxRect& client) {
    double scale = window->GetContentScaleFactor();
    wxPoint origin = window->ClientToScreen(client.GetPosition());
    int x = static_cast<int>(origin.x * scale), y = static_cast<int>(origin.y * scale);
    int width = static_cast<int>(client.width * scale);
    int height = static_cast<int>(client.height * scale);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        std::abort();
    XImage* shot =
        XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
    wxImage image(width, height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            unsigned long pixel = XGetPixel(shot, column, row);
            image.SetRGB(column, row, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
        }
    XDestroyImage(shot);
    XCloseDisplay(display);
    return image;
}

// Of all 2 x 2 blocks, the share whose four pixels are alike: near 1 for a
// picture drawn at half the resolution and doubled.
double ShareOfDoubledBlocks(const wxImage& image) {
    int alike = 0, blocks = 0;
    for (int y = 0; y + 1 < image.GetHeight(); y += 2)
        for (int x = 0; x + 1 < image.GetWidth(); x += 2) {
            auto at = [&](int dx, int dy) {
                const unsigned char* p =
                    image.GetData() + 3 * ((y + dy) * image.GetWidth() + x + dx);
                return wxColour(p[0], p[1], p[2]);
            };
            ++blocks;
            alike += at(0, 0) == at(1, 0) && at(0, 0) == at(0, 1) && at(0, 0) == at(1, 1);
        }
    return blocks ? static_cast<double>(alike) / blocks : 0;
}

int LargestDifference(const wxImage& a, const wxImage& b) {
    int largest = 0;
    for (int i = 0; i < 3 * a.GetWidth() * a.GetHeight(); ++i)
        largest = std::max(largest, std::abs(a.GetData()[i] - b.GetData()[i]));
    return largest;
}

} // namespace

// The grid at the window's scale (run once more with GDK_SCALE=2): what the
// screen shows of a block of cells is the cells drawn at that scale, not
// doubled, and a level of 100 keeps a clear bar column either side of its
// text inside the ring.
TEST_F(EditorGridTest, CellsAreDrawnAtTheWindowsScale) {
    const double scale = m_display->GetContentScaleFactor();
    if (const char* gdkScale = std::getenv("GDK_SCALE")) {
        ASSERT_EQ(scale, std::atof(gdkScale));
    }
    DmxLevels levels = Levels(0);
    const int shown[] = {255, 200, 77, 3, 128, 0};
    for (int i = 0; i < 6; ++i) {
        levels[1 + i] = static_cast<std::uint8_t>(shown[i]);
        levels[10 + i] = static_cast<std::uint8_t>(shown[5 - i]);
    }
    m_display->SetLevels(levels);
    m_display->SelectChannel(4, 1);
    Pump(300);

    // Columns 1 to 6 of both rows: clear of the focus outline at the edges.
    const wxRect block(32, 16, 6 * 32, 2 * 64);
    wxImage seen = PhysicalShot(m_display, block);

    wxBitmap bar(BarImage_xpm), frame(FrameImage_xpm), selectedFrame(SelectedFrameImage_xpm);
    CellImages images(bar, frame, selectedFrame, wxColour(64, 64, 64),
                      wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold()));
    images.SetScale(scale);
    wxBitmap drawn;
    drawn.CreateWithDIPSize(block.GetSize(), scale, 24);
    {
        wxMemoryDC dc(drawn);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 6; ++column) {
                int index = 9 * row + column + 1;
                int x = 32 * column, y = 64 * row, level = levels[index];
                bool selected = m_display->ChannelFlags()[index] & kSelectedFlag;
                dc.DrawBitmap(images.Cell(level, selected), x, y, false);
                auto centred = [&](const wxBitmap& text, int top) {
                    dc.DrawBitmap(text, x + 16 - static_cast<int>(text.GetLogicalWidth()) / 2,
                                  y + top, true);
                };
                centred(images.Number(index + 1), 5);
                if (level != 0)
                    centred(images.Percent((level * 100 + 128) / 255), 45);
            }
    }
    wxImage expected = drawn.ConvertToImage();
    ASSERT_EQ(seen.GetSize(), expected.GetSize());
    EXPECT_LE(LargestDifference(seen, expected), 2);
    if (scale >= 2) {
        EXPECT_LT(ShareOfDoubledBlocks(seen), 0.9);
    }

    // Channel 2, in the block's first cell, is at 100: no text in the bar
    // columns beside the ring where it runs straight, which stay pure blue.
    int whitish = 0;
    for (int y = static_cast<int>(45 * scale); y < static_cast<int>(56 * scale); ++y)
        for (int column : {3, 28})
            for (int x = static_cast<int>(column * scale);
                 x < static_cast<int>((column + 1) * scale); ++x)
                whitish += seen.GetRed(x, y) != 0;
    EXPECT_EQ(whitish, 0);
}
