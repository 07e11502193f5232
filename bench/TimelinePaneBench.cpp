// Cost of the editor's "Timeline" pane on a real X display, for a cuelist of
// 100 steps with 8 level curves: a repaint of what is there (an expose), a
// repaint after the selection changed (which draws the two bands again), a
// zoom (which draws the whole picture again), a pan (which moves it over), a
// tick that moves a preview's playhead, a timer tick that finds nothing
// changed, and a tick after an edit of levels (which lays the cuelist out
// again and draws the time whose curves changed). Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/timeline_pane_bench

#include "TimelinePane.h"
#include "ToolkitBench.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/utils.h>

namespace {

class PaintCounter : public wxEventFilter {
public:
    explicit PaintCounter(wxWindow* window) : m_window(window) { wxEvtHandler::AddFilter(this); }
    ~PaintCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_PAINT && event.GetEventObject() == m_window)
            ++paints;
        return Event_Skip;
    }
    long paints = 0;

private:
    wxWindow* m_window;
};

CueSlots g_steps;
int g_selected = 40;
TimelinePlayhead g_playhead;
dxTimelinePane* g_pane = nullptr;

void PutHundredSteps(int seed) {
    for (int k = 0; k < kSlotCount; ++k) {
        DmxLevels levels;
        for (int i = 0; i < kChannelCount; ++i)
            levels[i] = static_cast<std::uint8_t>(i * 31 + k * 17 + seed);
        g_steps.PutStep(k, 500 * (k % 5), 1000 + 300 * (k % 7), levels);
    }
}

void BM_PaneRepaint(benchmark::State& state) {
    PaintCounter counter(g_pane);
    for (auto _ : state) {
        g_pane->Refresh(false);
        g_pane->Update();
    }
    if (counter.paints < static_cast<long>(state.iterations()))
        state.SkipWithError("Update did not paint synchronously");
    state.counters["paints"] = static_cast<double>(counter.paints);
}
BENCHMARK(BM_PaneRepaint)->Unit(benchmark::kMillisecond);

void BM_PaneRedraw(benchmark::State& state) {
    for (auto _ : state) {
        g_selected = g_selected == 40 ? 41 : 40;
        if (!g_pane->Follow())
            state.SkipWithError("the pane missed a selection");
        g_pane->Update();
    }
}
BENCHMARK(BM_PaneRedraw)->Unit(benchmark::kMillisecond);

// A notch of the wheel in, then out: the whole picture is drawn again.
void Wheel(int rotation) {
    wxSize client = g_pane->GetClientSize();
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetPosition(wxPoint(client.x / 2, client.y / 2));
    wheel.m_wheelRotation = rotation;
    wheel.m_wheelDelta = 120;
    g_pane->GetEventHandler()->ProcessEvent(wheel);
}

void BM_PaneZoom(benchmark::State& state) {
    int notch = 120;
    for (auto _ : state) {
        Wheel(notch);
        g_pane->Update();
        notch = -notch;
    }
    // The benchmarks after this one see the whole run.
    if (notch < 0)
        Wheel(notch);
}
BENCHMARK(BM_PaneZoom)->Unit(benchmark::kMillisecond);

void Mouse(wxEventType type, int x, bool leftDown) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, g_pane->GetClientSize().y / 2));
    event.m_leftDown = leftDown;
    g_pane->GetEventHandler()->ProcessEvent(event);
}

// A drag to and fro by ten pixels, zoomed in: the picture moves over.
void BM_PanePan(benchmark::State& state) {
    int middle = g_pane->GetClientSize().x / 2;
    Wheel(120);
    Mouse(wxEVT_LEFT_DOWN, middle, true);
    Mouse(wxEVT_MOTION, middle - 10, true);
    int x = middle - 10;
    for (auto _ : state) {
        x = x == middle ? middle - 10 : middle;
        Mouse(wxEVT_MOTION, x, true);
        g_pane->Update();
    }
    Mouse(wxEVT_LEFT_UP, x, false);
    Wheel(-120);
}
BENCHMARK(BM_PanePan)->Unit(benchmark::kMillisecond);

void BM_PlayheadMove(benchmark::State& state) {
    g_playhead.slot = 40;
    for (auto _ : state) {
        // About two pixels at this zoom, so that every tick repaints.
        g_playhead.stepTimeLeft =
            g_playhead.stepTimeLeft > 300 ? g_playhead.stepTimeLeft - 300 : 2400;
        if (!g_pane->Follow())
            state.SkipWithError("the pane missed the playhead");
        g_pane->Update();
    }
    g_playhead = {};
    g_pane->Follow();
}
BENCHMARK(BM_PlayheadMove)->Unit(benchmark::kMillisecond);

void BM_TickNoChange(benchmark::State& state) {
    for (auto _ : state)
        if (g_pane->Follow())
            state.SkipWithError("the pane saw a change where there was none");
}
BENCHMARK(BM_TickNoChange)->Unit(benchmark::kMicrosecond);

void BM_TickAfterEdit(benchmark::State& state) {
    // Kept across the runs the library makes, so that every edit changes a level.
    static int seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DmxLevels levels = *g_steps.GetLevels(50);
        levels[0] = static_cast<std::uint8_t>(++seed);
        g_steps.PutStep(50, 1000, 2000, levels);
        state.ResumeTiming();
        if (!g_pane->Follow())
            state.SkipWithError("the pane missed an edit");
        g_pane->Update();
    }
}
BENCHMARK(BM_TickAfterEdit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!StartToolkitBench(argc, argv))
        return EXIT_FAILURE;
    PutHundredSteps(0);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "timeline", wxPoint(0, 0), wxSize(1200, 300));
    g_pane = new dxTimelinePane(
        frame, wxID_ANY,
        [] {
            return TimelineSubject{&g_steps, g_selected, {1, 2, 3, 4, 5, 6, 7, 8}, g_playhead, {}};
        },
        nullptr);
    frame->Show();
    Settle();
    wxSize client = g_pane->GetClientSize();
    std::printf("pane %d x %d, %zu steps, %zu curves\n", client.GetWidth(), client.GetHeight(),
                g_pane->Timeline().bands.size(), g_pane->Picture().curves.size());
    RunToolkitBench(frame);
    return 0;
}
