// Cost of drawing the channel grid on a real X display: a full repaint of a
// grid large enough for all 512 cells, unpatched and with every channel
// patched, and one refresh tick after every
// level changed or after none did. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/channel_display_bench

#include "ChannelDisplay.h"
#include "ToolkitBench.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace {

// Counts the paints of one window, so that each measurement can check that
// it drew what it claims to have drawn.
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

dxChannelDisplay* g_display = nullptr;

DmxLevels Levels(int seed) {
    DmxLevels levels;
    for (int i = 0; i < kChannelCount; ++i)
        levels[i] = static_cast<std::uint8_t>(i * 7 + seed * 13 + 1);
    return levels;
}

// What the refresh timer does on a tick, sent as the timer would send it.
void Tick() {
    wxTimer sender(g_display, dxChannelDisplay::kRefreshTimerId);
    wxTimerEvent event(sender);
    g_display->ProcessWindowEvent(event);
}

void BM_FullRepaint(benchmark::State& state) {
    g_display->SetLevels(Levels(1));
    Tick();
    PaintCounter counter(g_display);
    for (auto _ : state) {
        g_display->Refresh(false);
        g_display->Update();
    }
    if (counter.paints < static_cast<long>(state.iterations()))
        state.SkipWithError("Update did not paint synchronously");
    state.counters["paints"] = static_cast<double>(counter.paints);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// 128 fixtures of four channels: each cell has its label and every fourth
// the mark that starts a fixture.
std::vector<ChannelLabel> PatchedLabels() {
    static const char* const names[] = {"Red", "Green", "Blue", "White"};
    std::vector<ChannelLabel> labels;
    for (int i = 0; i < kChannelCount; ++i)
        labels.push_back({"Par " + std::to_string(i / 4 + 1), names[i % 4], i % 4 == 0});
    return labels;
}

void BM_FullRepaintPatched(benchmark::State& state) {
    g_display->SetChannelLabels(PatchedLabels());
    BM_FullRepaint(state);
    g_display->SetChannelLabels({});
}
BENCHMARK(BM_FullRepaintPatched)->Unit(benchmark::kMillisecond);

void BM_TickAllChanged(benchmark::State& state) {
    int seed = 0;
    PaintCounter counter(g_display);
    for (auto _ : state) {
        state.PauseTiming();
        g_display->SetLevels(Levels(++seed)); // every level differs from the last
        state.ResumeTiming();
        Tick();
        g_display->Update();
    }
    state.counters["paints"] = static_cast<double>(counter.paints);
}
BENCHMARK(BM_TickAllChanged)->Unit(benchmark::kMillisecond);

void BM_TickNoChange(benchmark::State& state) {
    Tick();
    g_display->Update();
    PaintCounter counter(g_display);
    for (auto _ : state) {
        Tick();
        g_display->Update();
    }
    state.counters["paints"] = static_cast<double>(counter.paints);
}
BENCHMARK(BM_TickNoChange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!StartToolkitBench(argc, argv))
        return EXIT_FAILURE;
    // A maximised window on a 1280 x 1024 screen: 39 columns of 14 rows.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(0, 0), wxSize(1280, 1000));
    g_display = new dxChannelDisplay(frame, 6063);
    frame->Show();
    Settle();
    wxSize client = g_display->GetClientSize();
    int cells = (client.GetWidth() / 32) * ((client.GetHeight() - 16) / 64);
    std::printf("client area %d x %d: %d cells\n", client.GetWidth(), client.GetHeight(), cells);
    if (cells < kChannelCount) {
        std::fprintf(stderr, "the screen is too small to show all 512 channels\n");
        return EXIT_FAILURE;
    }
    RunToolkitBench(frame);
    return 0;
}
