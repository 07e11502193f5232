// The "Timeline" pane in the editor: it follows edits and selections made
// anywhere, real clicks select steps, the real wheel zooms and a drag pans,
// what it paints is the picture of the cuelist, and a playing preview's
// playhead moves over it.

#include "TimelinePane.h"

#include "ChannelEditor.h"
#include "CommandIds.h"
#include "GuiTestSupport.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <cmath>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/uiaction.h>

// Failures name the colours, not their addresses.
void PrintTo(const wxColour& colour, std::ostream* out) {
    *out << colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
}

namespace {

class TimelinePaneTest : public EditorFrameTest {
protected:
    void SetUp() override {
        EditorFrameTest::SetUp();
        m_frame->SetSize(1000, 760);
        EXPECT_EQ(m_frame->TimelinePane(), nullptr); // made when first shown
        ASSERT_TRUE(Command(kIdViewTimeline));       // the pane starts hidden
        m_pane = m_frame->TimelinePane();
        ASSERT_NE(m_pane, nullptr);
        ASSERT_TRUE(PumpUntil([this] { return m_pane->IsShownOnScreen(); }));
        m_editor =
            dynamic_cast<dxChannelEditor*>(wxWindow::FindWindowById(kIdChannelEditor, m_frame));
    }

    // Three steps of cuelist 1: a 1 s fade to 40 % held 4 s, a cut to full
    // held 2 s, then a 2 s fade to 0 that STOPs.
    void PutSteps() {
        Slots(0).PutStep(0, 1000, 4000, Levels(102));
        Slots(0).PutStep(1, 0, 2000, Levels(255));
        Slots(0).PutStep(2, 2000, kStopTime, Levels(0));
        ASSERT_TRUE(PumpUntil([this] { return m_pane->Timeline().bands.size() == 3; }));
    }

    wxPoint OnScreen(double x, double y) const {
        return m_pane->ClientToScreen(wxPoint(static_cast<int>(x), static_cast<int>(y)));
    }
    // A point in the middle of the band of slot, halfway up the plot.
    wxPoint BandMiddle(int slot) const {
        const TimelineBand& band = m_pane->Timeline().bands.at(slot);
        TimelinePicture picture = m_pane->Picture();
        double x = m_pane->Scale().ToX((band.rampEnd + band.end) / 2.0);
        return OnScreen(x, picture.plot.y + picture.plot.height / 2);
    }

    void Click(const wxPoint& screen) {
        wxUIActionSimulator sim;
        sim.MouseMove(screen);
        Pump(30);
        sim.MouseClick();
        Pump(50);
    }

    // The wheel is buttons 4 (up) and 5 (down) to the X server.
    void Wheel(const wxPoint& screen, int notches) {
        wxUIActionSimulator().MouseMove(screen);
        Pump(30);
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        for (int i = 0; i < std::abs(notches); ++i) {
            XTestFakeButtonEvent(display, notches > 0 ? 4 : 5, True, CurrentTime);
            XTestFakeButtonEvent(display, notches > 0 ? 4 : 5, False, CurrentTime);
        }
        XFlush(display);
        XCloseDisplay(display);
        Pump(100);
    }

    // What the pane shows; without repaint, as its own refreshes left it.
    wxImage Grab(bool repaint = true) {
        if (repaint) {
            m_pane->Refresh();
            m_pane->Update();
        }
        Pump(50);
        wxSize size = m_pane->GetClientSize();
        wxBitmap bitmap(size, 24);
        {
            wxMemoryDC memory(bitmap);
            wxClientDC source(m_pane);
            memory.Blit(0, 0, size.x, size.y, &source, 0, 0);
        }
        return bitmap.ConvertToImage();
    }

    static wxColour Pixel(const wxImage& image, double x, double y) {
        int px = static_cast<int>(x), py = static_cast<int>(y);
        return wxColour(image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py));
    }
    static wxColour Colour(TimelineRgb rgb) { return wxColour(rgb.r, rgb.g, rgb.b); }
    // With a second curve and back, the picture is drawn whole again.
    wxImage GrabDrawnWhole() {
        m_editor->SelectRange(2, 2);
        EXPECT_TRUE(PumpUntil([this] { return m_pane->Picture().curves.size() == 2; }));
        Grab();
        m_editor->DeselectRange(2, 2);
        EXPECT_TRUE(PumpUntil([this] { return m_pane->Picture().curves.size() == 1; }));
        return Grab();
    }
    // A picture drawn in part over the one before must be the one drawn
    // whole. Where an anti-aliased edge meets the border of the columns drawn
    // again, the library rounds its coverage a few levels apart.
    void ExpectAsDrawnWhole(const wxImage& changed) {
        wxImage whole = GrabDrawnWhole();
        ASSERT_EQ(changed.GetSize(), whole.GetSize());
        EXPECT_EQ(Differences(changed, whole, 8), 0);
    }
    // Pixels whose colours differ by more than tolerance in a component.
    static int Differences(const wxImage& a, const wxImage& b, int tolerance) {
        int count = 0;
        const unsigned char *p = a.GetData(), *q = b.GetData();
        for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i, p += 3, q += 3)
            if (std::abs(p[0] - q[0]) > tolerance || std::abs(p[1] - q[1]) > tolerance ||
                std::abs(p[2] - q[2]) > tolerance)
                ++count;
        return count;
    }

    dxTimelinePane* m_pane = nullptr;
    dxChannelEditor* m_editor = nullptr;
};

TEST_F(TimelinePaneTest, IsAClosablePaneTheViewMenuBringsBack) {
    wxAuiPaneInfo& pane = wxAuiManager::GetManager(m_pane)->GetPane("Timeline");
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(pane.window, m_pane);
    EXPECT_EQ(pane.caption, "Timeline");
    EXPECT_TRUE(pane.HasCloseButton());
    EXPECT_TRUE(pane.IsShown());

    wxMenuItem* item = m_frame->GetMenuBar()->FindItem(kIdViewTimeline);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabel(), "&Timeline");
    ASSERT_TRUE(Command(kIdViewTimeline));
    EXPECT_FALSE(pane.IsShown());
    EXPECT_TRUE(PumpUntil([this] { return !m_pane->IsShownOnScreen(); }));
    m_frame->UpdateWindowUI();
    EXPECT_FALSE(item->IsChecked());
    ASSERT_TRUE(Command(kIdViewTimeline));
    EXPECT_TRUE(PumpUntil([this] { return m_pane->IsShownOnScreen(); }));
    m_frame->UpdateWindowUI();
    EXPECT_TRUE(item->IsChecked());
}

TEST_F(TimelinePaneTest, FollowsEditsPagesAndTheSelections) {
    EXPECT_TRUE(m_pane->Timeline().bands.empty());
    PutSteps();
    EXPECT_EQ(m_pane->Timeline().total, 4020 + 2010 + 2040);
    EXPECT_EQ(m_pane->Picture().totalText, "Total 8.1s");

    Slots(0).DeleteStep(1);
    EXPECT_TRUE(PumpUntil([this] { return m_pane->Timeline().bands.size() == 1; }));
    Slots(0).PutStep(1, 0, 2000, Levels(255));
    EXPECT_TRUE(PumpUntil([this] { return m_pane->Timeline().bands.size() == 3; }));

    m_editor->SelectRange(5, 16);
    EXPECT_TRUE(PumpUntil([this] { return m_pane->Picture().legend.size() == 8; }));
    EXPECT_EQ(m_pane->Picture().legend.back().label, "12");

    SelectRow(0, 1);
    EXPECT_TRUE(PumpUntil([this] {
        TimelinePicture picture = m_pane->Picture();
        return picture.bands.size() == 3 && picture.bands[1].selected && !picture.bands[0].selected;
    }));

    // Another page shows its own (empty) cuelist.
    SelectPage(1);
    EXPECT_TRUE(PumpUntil([this] { return m_pane->Timeline().bands.empty(); }));
    SelectPage(0);
    EXPECT_TRUE(PumpUntil([this] { return m_pane->Timeline().bands.size() == 3; }));

    // Undo gives back what a deletion from the menu took away.
    CueList(0)->SelectStep(2);
    wxTEST_DIALOG(ASSERT_TRUE(Command(kIdDeleteStep)), wxExpectModal<wxMessageDialog>(wxID_YES));
    EXPECT_TRUE(PumpUntil([this] { return m_pane->Timeline().bands.size() == 2; }));
    ASSERT_TRUE(Command(wxID_UNDO));
    EXPECT_TRUE(PumpUntil([this] { return m_pane->Timeline().bands.size() == 3; }));

    ASSERT_TRUE(Command(wxID_NEW));
    EXPECT_TRUE(PumpUntil([this] { return m_pane->Timeline().bands.empty(); }));
}

TEST_F(TimelinePaneTest, AClickOnABandSelectsItsStepAsTheRowWould) {
    PutSteps();
    Click(BandMiddle(1));
    EXPECT_TRUE(PumpUntil([this] { return CueList(0)->SelectedStep() == 1; }));
    EXPECT_EQ(m_frame->CurStep(), 1);
    EXPECT_EQ(m_editor->GetLevels(), Levels(255));

    Click(BandMiddle(0));
    EXPECT_TRUE(PumpUntil([this] { return CueList(0)->SelectedStep() == 0; }));
    EXPECT_EQ(m_editor->GetLevels(), Levels(102));
    EXPECT_TRUE(PumpUntil([this] { return m_pane->Picture().bands[0].selected; }));

    // Below the plot (on the time axis) nothing is hit.
    TimelinePicture picture = m_pane->Picture();
    Click(OnScreen(m_pane->Scale().ToX(5000), picture.plot.Bottom() + 8));
    Pump(100);
    EXPECT_EQ(CueList(0)->SelectedStep(), 0);
}

TEST_F(TimelinePaneTest, WheelZoomsAroundThePointerAndADragPans) {
    PutSteps();
    TimelinePicture picture = m_pane->Picture();
    double x = picture.plot.x + picture.plot.width / 2;
    double anchor = m_pane->Scale().ToTime(x);
    double fitted = m_pane->Scale().MsPerPixel();

    Wheel(OnScreen(x, picture.plot.y + 20), 3);
    EXPECT_NEAR(m_pane->Scale().MsPerPixel(), fitted / std::pow(1.25, 3), 1e-6 * fitted);
    EXPECT_NEAR(m_pane->Scale().ToTime(x), anchor, m_pane->Scale().MsPerPixel());

    // The view stays where the user put it while the steps change.
    double zoomed = m_pane->Scale().MsPerPixel();
    Slots(0).PutStep(3, 0, 1000, Levels(5));
    ASSERT_TRUE(PumpUntil([this] { return m_pane->Timeline().bands.size() == 3; }));
    EXPECT_DOUBLE_EQ(m_pane->Scale().MsPerPixel(), zoomed);

    double start = m_pane->Scale().Start();
    wxUIActionSimulator sim;
    sim.MouseMove(OnScreen(x, picture.plot.y + 20));
    Pump(30);
    sim.MouseDown();
    for (int step = 1; step <= 6; ++step) {
        sim.MouseMove(OnScreen(x - 10 * step, picture.plot.y + 20));
        Pump(20);
    }
    sim.MouseUp();
    Pump(50);
    EXPECT_NEAR(m_pane->Scale().Start(), start + 60 * zoomed, zoomed);
    // A drag is no click: the selection stays as it was.
    EXPECT_EQ(CueList(0)->SelectedStep(), -1);
}

TEST_F(TimelinePaneTest, PaintsBandsRampsTheStopAndTheCurves) {
    PutSteps();
    m_editor->SelectChannel(1, 1);
    ASSERT_TRUE(PumpUntil([this] { return m_pane->Picture().curves.size() == 1; }));
    const TimelineScale& scale = m_pane->Scale();
    TimelinePicture picture = m_pane->Picture();
    const TimelineRect& plot = picture.plot;
    wxImage image = Grab();

    auto levelY = [&](double level) { return plot.Bottom() - level / 255 * plot.height; };
    // Step 1's flat part, under its curve at 40 %, is filled; above the
    // ramp's first tenth the plot is empty.
    EXPECT_EQ(Pixel(image, scale.ToX(3000), levelY(60)), Colour(TimelineColours::kBand[0]));
    EXPECT_EQ(Pixel(image, scale.ToX(100), levelY(200)), Colour(TimelineColours::kPlot));
    // Halfway through the crossfade the ramp has filled half the height.
    EXPECT_EQ(Pixel(image, scale.ToX(500), levelY(100)), Colour(TimelineColours::kBand[0]));
    EXPECT_EQ(Pixel(image, scale.ToX(500), levelY(160)), Colour(TimelineColours::kPlot));
    EXPECT_EQ(Pixel(image, scale.ToX(5000), levelY(60)), Colour(TimelineColours::kBand[1]));
    // The curve of channel 1 holds step 1's 40 %.
    EXPECT_EQ(Pixel(image, scale.ToX(3000), levelY(102)), Colour(TimelineColours::kCurves[0]));
    // STOP ends the run on the plot's right edge.
    EXPECT_EQ(Pixel(image, picture.marks.at(0).x, levelY(128)), Colour(TimelineColours::kStop));
    EXPECT_EQ(Pixel(image, 2, 2), Colour(TimelineColours::kBackground));
}

TEST_F(TimelinePaneTest, ThePreviewsPlayheadMovesAlongTheTimeline) {
    PutSteps();
    const dxCuePreview& preview = m_frame->Preview();
    const wxColour playheadColour = Colour(TimelineColours::kPlayhead);
    // Just above the bottom of the plot, inside step 1's ramp from 300 ms on.
    double low = m_pane->Picture().plot.Bottom() - 3;
    ASSERT_TRUE(Command(kIdPreviewPlayPause));
    ASSERT_TRUE(PumpUntil([this] { return m_pane->PlayheadTime().value_or(0) >= 300; }));
    ASSERT_TRUE(Command(kIdPreviewPlayPause));
    ASSERT_EQ(preview.State(), PreviewState::Paused);
    TimelineMs paused = preview.Position().time;
    ASSERT_TRUE(PumpUntil([&] { return m_pane->PlayheadTime() == paused; }));
    wxImage image = Grab(false);
    EXPECT_EQ(Pixel(image, m_pane->Scale().ToX(paused), low), playheadColour);

    // On to step 2, whose band starts at 4020 ms: the line leaves its old place.
    ASSERT_TRUE(Command(kIdPreviewNextStep));
    ASSERT_TRUE(PumpUntil([this] { return m_pane->PlayheadTime() == 4020; }));
    image = Grab(false);
    EXPECT_EQ(Pixel(image, m_pane->Scale().ToX(4020), low), playheadColour);
    EXPECT_EQ(Pixel(image, m_pane->Scale().ToX(paused), low), Colour(TimelineColours::kBand[0]));

    // Another cuelist's timeline has no playhead.
    SelectPage(1);
    EXPECT_TRUE(PumpUntil([this] { return !m_pane->PlayheadTime(); }));
    SelectPage(0);
    EXPECT_TRUE(PumpUntil([this] { return m_pane->PlayheadTime() == 4020; }));

    ASSERT_TRUE(Command(kIdPreviewStop));
    EXPECT_TRUE(PumpUntil([this] { return !m_pane->PlayheadTime(); }));
    image = Grab(false);
    EXPECT_NE(Pixel(image, m_pane->Scale().ToX(4020), low), playheadColour);
}

// Another selected step draws only its band and the band it leaves again,
// over the rest: the picture must be the one drawn whole.
TEST_F(TimelinePaneTest, ASelectionChangeGivesThePictureDrawnWhole) {
    PutSteps();
    m_editor->SelectChannel(1, 1);
    ASSERT_TRUE(PumpUntil([this] { return m_pane->Picture().curves.size() == 1; }));
    CueList(0)->SelectStep(0);
    ASSERT_TRUE(PumpUntil([this] { return m_pane->Picture().bands[0].selected; }));
    Grab();
    CueList(0)->SelectStep(1);
    ASSERT_TRUE(PumpUntil([this] { return m_pane->Picture().bands[1].selected; }));
    wxImage changed = Grab();
    const TimelineScale& scale = m_pane->Scale();
    double low = m_pane->Picture().plot.Bottom() - 3;
    EXPECT_EQ(Pixel(changed, scale.ToX(3000), low), Colour(TimelineColours::kBand[0]));
    EXPECT_EQ(Pixel(changed, scale.ToX(5000), low), Colour(TimelineColours::kSelectedBand));

    ExpectAsDrawnWhole(changed);
}

// An edit of a step's levels alone draws only the time its curves changed
// again, over the rest: the picture must be the one drawn whole.
TEST_F(TimelinePaneTest, AnEditOfLevelsGivesThePictureDrawnWhole) {
    PutSteps();
    m_editor->SelectChannel(1, 1);
    ASSERT_TRUE(PumpUntil([this] { return m_pane->Picture().curves.size() == 1; }));
    Grab();
    Slots(0).PutStep(1, 0, 2000, Levels(60));
    const TimelineRect plot = m_pane->Picture().plot;
    const double y60 = plot.Bottom() - 60 / 255.0 * plot.height;
    ASSERT_TRUE(PumpUntil([&] {
        TimelinePicture picture = m_pane->Picture();
        const std::vector<TimelinePoint>& points = picture.curves.at(0).points;
        return std::any_of(points.begin(), points.end(),
                           [&](const TimelinePoint& p) { return p.y == y60; });
    }));
    wxImage changed = Grab();
    EXPECT_EQ(Pixel(changed, m_pane->Scale().ToX(5000), y60), Colour(TimelineColours::kCurves[0]));

    ExpectAsDrawnWhole(changed);
}

// A drag moves the picture over and draws only what comes into view, the
// bands at the edges and the time axis again: the picture must be the one
// drawn whole.
TEST_F(TimelinePaneTest, APanGivesThePictureDrawnWhole) {
    PutSteps();
    m_editor->SelectChannel(1, 1);
    ASSERT_TRUE(PumpUntil([this] { return m_pane->Picture().curves.size() == 1; }));
    TimelinePicture picture = m_pane->Picture();
    double x = picture.plot.x + picture.plot.width / 2, y = picture.plot.y + 20;
    Wheel(OnScreen(x, y), 3);
    Grab();
    double start = m_pane->Scale().Start();
    wxUIActionSimulator sim;
    sim.MouseMove(OnScreen(x, y));
    Pump(30);
    sim.MouseDown();
    for (int step = 1; step <= 4; ++step) {
        sim.MouseMove(OnScreen(x - 25 * step, y));
        Pump(30);
    }
    sim.MouseUp();
    Pump(50);
    ASSERT_GT(m_pane->Scale().Start(), start);
    wxImage changed = Grab(false);

    ExpectAsDrawnWhole(changed);
}

} // namespace
