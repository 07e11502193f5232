// The timeline of a cuelist against the cue player that the SceneBank
// recording runs, the axis that maps it to pixels, and the shapes drawn.

#include "CueTimeline.h"

#include "CuePlayer.h"
#include "CuePreview.h"
#include "TimelinePicture.h"
#include "TimelineScale.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

struct StepSpec {
    StepTime fade;
    StepTime duration;
};

// Step i puts level 10 + 20 i on channel 1 and 250 - 20 i on channel 2, so
// neighbouring steps always differ.
CueSlots MakeCueList(const std::vector<StepSpec>& steps) {
    CueSlots slots;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        DmxLevels levels{};
        levels[0] = static_cast<std::uint8_t>((10 + 20 * i) % 256);
        levels[1] = static_cast<std::uint8_t>(250 - (20 * i) % 250);
        slots.PutStep(static_cast<int>(i), steps[i].fade, steps[i].duration, levels);
    }
    return slots;
}

double CurveAt(const ChannelCurve& curve, TimelineMs t) {
    const auto& points = curve.points;
    // The last point at a time wins: after a jump the curve goes on from there.
    for (std::size_t i = points.size(); i-- > 0;) {
        if (points[i].time > t)
            continue;
        if (i + 1 == points.size() || points[i].time == t)
            return points[i].level;
        const CurvePoint &a = points[i], &b = points[i + 1];
        return a.level + (b.level - a.level) * static_cast<double>(t - a.time) /
                             static_cast<double>(b.time - a.time);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

struct PlayerCase {
    const char* name;
    std::vector<StepSpec> steps;
    TimelineMs total;
};

// Every frame the player gives lies on the curves (within the player's own
// rounding), and the run lasts as many frames as the timeline's total.
TEST(CueTimeline, FollowsThePlayerFrameByFrame) {
    std::vector<StepSpec> hundred;
    for (int i = 0; i < 100; ++i)
        hundred.push_back({(i % 7) * 130, 200 + (i % 5) * 170});
    const PlayerCase cases[] = {
        {"one step without times", {{0, 0}}, 30},
        {"fade within the hold", {{1000, 2000}}, 2010},
        {"fade longer than the hold", {{3000, 1000}, {0, 1000}}, 2040},
        {"zero-length steps", {{0, 0}, {0, 0}, {500, 0}}, 90},
        {"ends at STOP", {{1000, 2000}, {500, kStopTime}, {0, 1000}}, 2550},
        {"ends at OFF", {{0, kOffTime}}, 30},
        {"ends at no time", {{200, 400}, {0, kNoTime}}, 450},
        {"a hundred steps", hundred, -1},
    };
    for (const PlayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        CueSlots slots = MakeCueList(c.steps);
        CueTimeline timeline = BuildCueTimeline(slots);
        if (c.total >= 0) {
            EXPECT_EQ(timeline.total, c.total);
        }
        ChannelCurve curves[] = {BuildChannelCurve(slots, timeline, 1),
                                 BuildChannelCurve(slots, timeline, 2)};
        dxCuePlayer player;
        player.Start(&slots);
        DmxLevels frame{};
        TimelineMs t = 0;
        for (; player.Next(30, frame); t += 30) {
            for (int ch = 0; ch < 2; ++ch) {
                ASSERT_NEAR(CurveAt(curves[ch], t), frame[ch], 2.0)
                    << "channel " << ch + 1 << " at " << t << " ms";
            }
        }
        EXPECT_EQ(t, timeline.total);
    }
}

TEST(CueTimeline, BandsRampsAndMarks) {
    CueTimeline timeline = BuildCueTimeline(
        MakeCueList({{1000, 2000}, {3000, 1000}, {0, 0}, {500, kStopTime}, {0, 5000}}));
    ASSERT_EQ(timeline.bands.size(), 4u);
    const TimelineBand& full = timeline.bands[0];
    EXPECT_EQ(full.start, 0);
    EXPECT_EQ(full.rampEnd, 1000);
    EXPECT_EQ(full.end, 2010); // 67 frames
    EXPECT_EQ(full.rampReach, 1.0);

    const TimelineBand& cut = timeline.bands[1];
    EXPECT_EQ(cut.start, 2010);
    EXPECT_EQ(cut.end, 3030);
    EXPECT_EQ(cut.rampEnd, cut.end);
    EXPECT_DOUBLE_EQ(cut.rampReach, 1020.0 / 3000.0);

    const TimelineBand& instant = timeline.bands[2];
    EXPECT_EQ(instant.rampEnd, instant.start);
    EXPECT_EQ(instant.end - instant.start, 30);

    // A STOP step holds its crossfade and one frame more, then the run ends
    // there; the step behind it is never played.
    EXPECT_EQ(timeline.bands[3].end - timeline.bands[3].start, 540);
    ASSERT_EQ(timeline.marks.size(), 1u);
    EXPECT_EQ(timeline.marks[0].kind, TimelineMarkKind::Stop);
    EXPECT_EQ(timeline.marks[0].slot, 3);
    EXPECT_EQ(timeline.marks[0].time, timeline.total);

    EXPECT_EQ(timeline.BandAt(0), 0);
    EXPECT_EQ(timeline.BandAt(2009), 0);
    EXPECT_EQ(timeline.BandAt(2010), 1);
    EXPECT_EQ(timeline.BandAt(timeline.total - 1), 3);
    EXPECT_EQ(timeline.BandAt(timeline.total), -1);
    EXPECT_EQ(timeline.BandAt(-1), -1);
}

TEST(CueTimeline, EmptyListsGapsAndLongTimes) {
    EXPECT_EQ(BuildCueTimeline(CueSlots()).total, 0);
    EXPECT_TRUE(BuildChannelCurve(CueSlots(), BuildCueTimeline(CueSlots()), 1).points.empty());

    // Steps behind a free slot are not played.
    CueSlots gap = MakeCueList({{0, 1000}, {0, 1000}, {0, 1000}});
    gap.DeleteStep(1);
    EXPECT_EQ(BuildCueTimeline(gap).bands.size(), 1u);

    // The longest times a show image holds, a hundred times over, and the
    // longest a step can carry in the editor: no overflow anywhere.
    std::vector<StepSpec> longest(100, StepSpec{6553200, 6553200});
    CueTimeline hours = BuildCueTimeline(MakeCueList(longest));
    EXPECT_EQ(hours.total, 100 * TimelineMs{6553200});
    EXPECT_EQ(hours.bands.back().rampEnd, hours.total);

    CueTimeline huge = BuildCueTimeline(
        MakeCueList({{std::numeric_limits<StepTime>::max(), std::numeric_limits<StepTime>::max()},
                     {0, kOffTime}}));
    EXPECT_EQ(huge.bands[0].end, TimelineMs{2147483670});
    EXPECT_EQ(huge.total, TimelineMs{2147483700});
    EXPECT_EQ(huge.marks.at(0).kind, TimelineMarkKind::Off);
}

TEST(CueTimeline, CurvesJumpAfterACutFadeAndStayOutOfRange) {
    CueSlots slots = MakeCueList({{3000, 1000}, {600, 1000}});
    CueTimeline timeline = BuildCueTimeline(slots);
    ChannelCurve curve = BuildChannelCurve(slots, timeline, 1);
    // 0 -> 10 is cut at 34 %, then the next fade starts from the full 10.
    const std::vector<std::pair<TimelineMs, double>> expected = {
        {0, 0}, {1020, 10 * 0.34}, {1020, 10}, {1620, 30}, {2040, 30}};
    ASSERT_EQ(curve.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(curve.points[i].time, expected[i].first) << i;
        EXPECT_NEAR(curve.points[i].level, expected[i].second, 1e-9) << i;
    }
    EXPECT_TRUE(BuildChannelCurve(slots, timeline, 0).points.empty());
    EXPECT_TRUE(BuildChannelCurve(slots, timeline, 513).points.empty());
}

// An edit of levels alone changes the curves between the neighbours of the
// step; one of times moves everything after it.
TEST(CueTimeline, ChangedSpanCoversTheLinesAnEditChanges) {
    CueSlots slots = MakeCueList({{1000, 2000}, {500, 2000}, {0, 2000}, {1000, 2000}});
    auto layout = [](const CueSlots& s, std::vector<int> channels) {
        CueTimeline timeline = BuildCueTimeline(s);
        std::vector<ChannelCurve> curves;
        for (int channel : channels)
            curves.push_back(BuildChannelCurve(s, timeline, channel));
        return std::make_pair(timeline, curves);
    };
    auto [timeline, curves] = layout(slots, {1, 2});
    auto changed = [&](const CueSlots& edited, std::vector<int> channels = {1, 2}) {
        auto [t, c] = layout(edited, channels);
        return ChangedSpan(timeline, curves, t, c);
    };
    ASSERT_TRUE(changed(slots));
    EXPECT_TRUE(changed(slots)->Empty());

    const std::vector<TimelineBand>& bands = timeline.bands;
    struct Case {
        int slot;
        int level; // new level of channel 1
        TimelineMs from, to;
    } cases[] = {
        {1, 7, bands[1].start, bands[2].start},    // up the fade, along the hold, down the cut
        {0, 7, 0, bands[1].rampEnd},               // the first step starts the curve
        {3, 7, bands[3].start, timeline.total},    // the last one ends it
        {2, 30, bands[2].start, bands[3].rampEnd}, // step 2's level: the cut's points merge
    };
    for (const Case& c : cases) {
        CueSlots edited = slots;
        DmxLevels levels = *edited.GetLevels(c.slot);
        levels[0] = static_cast<std::uint8_t>(c.level);
        edited.PutStep(c.slot, edited.GetFade(c.slot), edited.GetDuration(c.slot), levels);
        std::optional<TimelineSpan> span = changed(edited);
        ASSERT_TRUE(span) << c.slot;
        EXPECT_EQ(span->from, c.from) << c.slot;
        EXPECT_EQ(span->to, c.to) << c.slot;
    }

    CueSlots longer = slots;
    longer.PutStep(1, 500, 2500, *slots.GetLevels(1));
    EXPECT_FALSE(changed(longer));
    EXPECT_FALSE(changed(slots, {1, 3}));
    EXPECT_FALSE(changed(slots, {1}));
}

// A preview started from any step reports positions that place its playhead
// on the frame it shows: the time of that frame in the whole run.
TEST(CueTimeline, PlayheadFollowsAPreviewStartedFromAnyStep) {
    CueSlots slots = MakeCueList({{1000, 2000}, {3000, 1000}, {0, 0}, {500, kStopTime}});
    CueTimeline timeline = BuildCueTimeline(slots);
    for (int from = 0; from < 4; ++from) {
        SCOPED_TRACE("from step " + std::to_string(from + 1));
        dxCuePreview preview;
        dxCuePreview::Clock::time_point start{};
        ASSERT_TRUE(preview.Play(slots, from, start));
        TimelineMs origin = timeline.bands[from].start;
        for (int frame = 0; preview.State() == PreviewState::Playing; ++frame) {
            PreviewPosition position = preview.Position();
            EXPECT_EQ(PlayheadTime(timeline, {position.slot, position.stepTimeLeft}),
                      origin + position.time)
                << "frame " << frame;
            preview.Update(start + std::chrono::milliseconds(30 * (frame + 1)));
        }
        EXPECT_EQ(preview.FramesShown() * 30, timeline.total - origin);
    }
    EXPECT_EQ(PlayheadTime(timeline, {}), std::nullopt);
    EXPECT_EQ(PlayheadTime(timeline, {7, 0}), std::nullopt);
    // Steps shortened under a running playback keep the playhead in its band.
    EXPECT_EQ(PlayheadTime(timeline, {1, 99999}), timeline.bands[1].start);

    TimelineScale scale;
    scale.Fit(timeline.total, 10, 100);
    TimelineRect plot{10, 0, 100, 50};
    EXPECT_EQ(PlayheadX(scale, plot, 0), 10.0);
    EXPECT_EQ(PlayheadX(scale, plot, timeline.total), scale.ToX(timeline.total));
    scale.ZoomAround(10, 4);
    EXPECT_EQ(PlayheadX(scale, plot, timeline.total), std::nullopt);
}

TEST(TimelineScale, ZoomKeepsThePointUnderThePointerAndPansStopAtTheStart) {
    TimelineScale scale;
    scale.Fit(10000, 40, 1000);
    EXPECT_DOUBLE_EQ(scale.ToX(0), 40);
    EXPECT_DOUBLE_EQ(scale.ToX(10000), 1040);
    EXPECT_DOUBLE_EQ(scale.ToTime(540), 5000);

    scale.ZoomAround(540, 4);
    EXPECT_DOUBLE_EQ(scale.ToTime(540), 5000);
    EXPECT_DOUBLE_EQ(scale.MsPerPixel(), 2.5);
    scale.PanBy(100);
    EXPECT_DOUBLE_EQ(scale.ToTime(540), 4750);
    scale.PanBy(1e6);
    EXPECT_DOUBLE_EQ(scale.Start(), 0);

    // Zooming out near the start cannot show time before it.
    scale.ZoomAround(40, 1e-6);
    EXPECT_DOUBLE_EQ(scale.Start(), 0);
    EXPECT_DOUBLE_EQ(scale.MsPerPixel(), TimelineScale::kMaxMsPerPixel);
    for (int i = 0; i < 40; ++i)
        scale.ZoomAround(500, 2);
    EXPECT_DOUBLE_EQ(scale.MsPerPixel(), TimelineScale::kMinMsPerPixel);

    // An empty run still gets a second of axis.
    scale.Fit(0, 0, 100);
    EXPECT_DOUBLE_EQ(scale.MsPerPixel(), 10);
}

TEST(TimelineTicks, RoundStepsLabelledInTheUnitsTheyNeed) {
    struct Case {
        double from, to, msPerPixel;
        std::vector<std::string> labels;
    } cases[] = {
        {0, 1000, 2, {"0", "0.2s", "0.4s", "0.6s", "0.8s", "1.0s"}},
        {0, 60000, 100, {"0", "10s", "20s", "30s", "40s", "50s", "1:00"}},
        {55000, 75000, 50, {"55s", "1:00", "1:05", "1:10", "1:15"}},
        {0, 600000, 1000, {"0", "2min", "4min", "6min", "8min", "10min"}},
        {3000000, 4800000, 5000, {"50min", "1h00", "1h10", "1h20"}},
        {3600000, 3630000, 100, {"1h00:00", "1h00:10", "1h00:20", "1h00:30"}},
        {61000, 61500, 2, {"1:01.0", "1:01.2", "1:01.4"}},
        {-500, 250, 1, {"0", "0.1s", "0.2s"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> labels;
        for (const TimelineTick& tick : TimelineTicks(c.from, c.to, c.msPerPixel, 70))
            labels.push_back(tick.label);
        EXPECT_EQ(labels, c.labels) << c.from << ".." << c.to << " at " << c.msPerPixel;
    }
    const std::pair<TimelineMs, const char*> durations[] = {
        {2010, "2.0s"},   {38190, "38.2s"}, {38149, "38.1s"},     {59960, "1:00"},
        {150000, "2:30"}, {150500, "2:31"}, {3599500, "1h00:00"}, {655320000, "182h02:00"},
    };
    for (const auto& [ms, text] : durations)
        EXPECT_EQ(TimelineDurationText(ms), text) << ms;
}

TEST(TimelineScale, WholeNumbersBelowAndAboveAreTheMathsLibrarys) {
    for (double x : {-1e9 - 0.5, -2.0, -1.5, -0.25, 0.0, 0.25, 1.0, 1.5, 61000.999, 3600000.5,
                     655320000.0, 9.007e15}) {
        EXPECT_EQ(FloorToWhole(x), static_cast<TimelineMs>(std::floor(x))) << x;
        EXPECT_EQ(CeilToWhole(x), static_cast<TimelineMs>(std::ceil(x))) << x;
    }
}

class TimelinePictureTest : public ::testing::Test {
protected:
    void Draw(double msPerPixelZoom = 1, double zoomX = 0) {
        m_timeline = BuildCueTimeline(m_slots);
        m_scale.Fit(m_timeline.total, TimelineLayout::kLeft, TimelinePlotArea(m_w, m_h).width);
        if (msPerPixelZoom != 1)
            m_scale.ZoomAround(zoomX, msPerPixelZoom);
        std::vector<ChannelCurve> curves;
        for (int channel : m_channels)
            curves.push_back(BuildChannelCurve(m_slots, m_timeline, channel));
        m_picture = DrawTimeline(m_timeline, curves, m_scale, m_w, m_h, m_selected, m_names);
    }

    CueSlots m_slots = MakeCueList({{1000, 4000}, {0, 2000}, {2000, 2000}, {0, kOffTime}});
    std::vector<int> m_channels{1, 2};
    int m_selected = 1;
    TimelineChannelNames m_names;
    double m_w = 456, m_h = 246;
    CueTimeline m_timeline;
    TimelineScale m_scale;
    TimelinePicture m_picture;
};

// A named channel's entry adds its name and pushes the entries after it to
// the right far enough to keep clear of its text; unnamed ones keep the
// fixed spacing.
TEST_F(TimelinePictureTest, LegendNamesChannelsAndMakesRoomForTheNames) {
    m_channels = {3, 4, 5};
    m_names = {{3, "Par 1 Red"}, {5, "Par 1 Blue"}, {9, "unused"}};
    Draw();
    ASSERT_EQ(m_picture.legend.size(), 3u);
    EXPECT_EQ(m_picture.legend[0].label, "3 Par 1 Red");
    EXPECT_EQ(m_picture.legend[1].label, "4");
    EXPECT_EQ(m_picture.legend[2].label, "5 Par 1 Blue");
    double named = m_picture.legend[1].x - m_picture.legend[0].x;
    EXPECT_GT(named, TimelineLayout::kLegendSpacing);
    EXPECT_GE(named, TimelineLayout::kSwatch + 4 + 11 * 0.5 * TimelineLayout::kFontSize);
    EXPECT_EQ(m_picture.legend[2].x - m_picture.legend[1].x, TimelineLayout::kLegendSpacing);
}

TEST_F(TimelinePictureTest, BandsMarksAndCurvesFillThePlot) {
    Draw();
    const TimelineRect& plot = m_picture.plot;
    EXPECT_EQ(plot.x, 44);
    EXPECT_EQ(plot.width, 400);
    EXPECT_EQ(plot.Bottom(), 224);
    ASSERT_EQ(m_picture.bands.size(), 4u);
    const BandShape& first = m_picture.bands[0];
    EXPECT_EQ(first.label, "1");
    EXPECT_FALSE(first.selected);
    EXPECT_TRUE(m_picture.bands[1].selected);
    // Ramp from the bottom left corner to the top, flat to the end.
    ASSERT_EQ(first.outline.size(), 4u);
    EXPECT_DOUBLE_EQ(first.outline[0].x, plot.x);
    EXPECT_DOUBLE_EQ(first.outline[0].y, plot.Bottom());
    EXPECT_DOUBLE_EQ(first.outline[1].y, plot.y);
    EXPECT_DOUBLE_EQ(first.outline[1].x, m_scale.ToX(1000));
    EXPECT_DOUBLE_EQ(first.outline[2].x, m_scale.ToX(4020));

    ASSERT_EQ(m_picture.marks.size(), 1u);
    EXPECT_EQ(m_picture.marks[0].label, "OFF");
    EXPECT_DOUBLE_EQ(m_picture.marks[0].x, plot.Right());
    EXPECT_EQ(m_picture.totalText, "Total 8.1s"); // 8,070 ms of frames

    ASSERT_EQ(m_picture.curves.size(), 2u);
    EXPECT_EQ(m_picture.legend.at(1).label, "2");
    EXPECT_DOUBLE_EQ(m_picture.curves[0].points.front().y, plot.Bottom());
    EXPECT_DOUBLE_EQ(m_picture.curves[1].points.back().y, plot.Bottom() - 190 / 255.0 * 200);
    EXPECT_EQ(m_picture.levelTicks.back().label, "100%");
    EXPECT_EQ(m_picture.timeTicks.front().label, "0");

    EXPECT_EQ(TimelineSlotAt(m_timeline, m_scale, plot, m_scale.ToX(500), plot.y + 5), 0);
    EXPECT_EQ(TimelineSlotAt(m_timeline, m_scale, plot, m_scale.ToX(4100), plot.Bottom() - 1), 1);
    EXPECT_EQ(TimelineSlotAt(m_timeline, m_scale, plot, m_scale.ToX(500), plot.Bottom() + 2), -1);
    EXPECT_EQ(TimelineSlotAt(m_timeline, m_scale, plot, plot.x - 1, plot.y + 5), -1);
}

// Every step lasts whole frames: 2.0 s is 67 frames, 2.01 s.
TEST_F(TimelinePictureTest, TotalIsTheFramesThePlayerRunsRounded) {
    m_slots = MakeCueList(std::vector<StepSpec>(19, StepSpec{0, 2000}));
    Draw();
    EXPECT_EQ(m_timeline.total, 19 * 67 * kTimelineFrameMs);
    EXPECT_EQ(m_picture.totalText, "Total 38.2s");
}

TEST_F(TimelinePictureTest, ZoomedInShapesAreCutAtThePlotsEdges) {
    Draw(1000, 69); // 1 ms per pixel around the middle of the first ramp
    const TimelineRect& plot = m_picture.plot;
    ASSERT_EQ(m_picture.bands.size(), 1u);
    for (const TimelinePoint& p : m_picture.bands[0].outline) {
        EXPECT_GE(p.x, plot.x - 1);
        EXPECT_LE(p.x, plot.Right() + 1);
    }
    for (const CurveShape& curve : m_picture.curves) {
        ASSERT_EQ(curve.points.size(), 2u);
        EXPECT_DOUBLE_EQ(curve.points.front().x, plot.x);
        EXPECT_DOUBLE_EQ(curve.points.back().x, plot.Right());
    }
    EXPECT_TRUE(m_picture.marks.empty());
}

TEST_F(TimelinePictureTest, NarrowBandsLoseTheirLabelsAndCurvesStopAtEight) {
    std::vector<StepSpec> hundred(100, StepSpec{100, 1000});
    m_slots = MakeCueList(hundred);
    m_channels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Draw();
    EXPECT_EQ(m_picture.bands.size(), 100u);
    EXPECT_TRUE(m_picture.bands[50].label.empty());
    EXPECT_EQ(m_picture.curves.size(), 8u);
    EXPECT_EQ(m_picture.legend.size(), 8u);
}

// Each strip of a curve, clipped to its columns, must hold every segment
// whose line reaches into them, or the curve shows gaps; the strips tile
// the plot wherever the curve is.
TEST_F(TimelinePictureTest, CurveStripsHoldEverySegmentThatReachesTheirColumns) {
    std::vector<StepSpec> hundred;
    for (int k = 0; k < 100; ++k)
        hundred.push_back({500 * (k % 5), 1000 + 300 * (k % 7)});
    m_slots = MakeCueList(hundred);
    m_channels = {1};
    m_w = 1200;
    // Half the line, half a pixel of rounding to whole pixels, a pixel of
    // anti-aliasing; a strip need hold nothing a pixel farther off.
    const double reach = TimelineLayout::kCurveWidth / 2 + 1.5, farOff = reach + 1;
    for (double zoom : {1.0, 3.0, 40.0, 1e4}) {
        Draw(zoom, 500);
        const TimelineRect& plot = m_picture.plot;
        const CurveShape& curve = m_picture.curves.at(0);
        ASSERT_FALSE(curve.strips.empty()) << zoom;
        EXPECT_DOUBLE_EQ(curve.strips.front().left, plot.x) << zoom;
        EXPECT_DOUBLE_EQ(curve.strips.back().right, plot.Right() + TimelineLayout::kCurveWidth);
        for (std::size_t s = 0; s < curve.strips.size(); ++s) {
            const CurveStrip& strip = curve.strips[s];
            if (s > 0) {
                EXPECT_DOUBLE_EQ(strip.left, curve.strips[s - 1].right) << zoom;
            }
            ASSERT_LE(strip.last, curve.points.size());
            for (std::size_t i = 0; i + 1 < curve.points.size(); ++i) {
                const TimelinePoint &a = curve.points[i], &b = curve.points[i + 1];
                bool held = i >= strip.first && i + 1 < strip.last;
                if (b.x > strip.left - reach && a.x < strip.right + reach) {
                    EXPECT_TRUE(held) << "segment " << i << ", zoom " << zoom << ", " << strip.left;
                }
                if (b.x < strip.left - farOff || a.x > strip.right + farOff) {
                    EXPECT_FALSE(held)
                        << "segment " << i << ", zoom " << zoom << ", " << strip.left;
                }
            }
        }
    }
}

} // namespace
