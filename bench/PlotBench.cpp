// Cost of `rv860ze-tool plot`'s work for a full cuelist: 100 steps with
// crossfades and 8 level curves, laid out, drawn with cairo and written as
// SVG and as PNG. The tool's own start-up comes on top (bench by hand with
// `time build/tool/rv860ze-tool plot ...`).

#include "TimelinePlot.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

CueSlots HundredSteps() {
    CueSlots slots;
    for (int k = 0; k < kSlotCount; ++k) {
        DmxLevels levels;
        for (int i = 0; i < kChannelCount; ++i)
            levels[i] = static_cast<std::uint8_t>(i * 31 + k * 17);
        slots.PutStep(k, 500 * (k % 5), 1000 + 300 * (k % 7), levels);
    }
    return slots;
}

void Plot(benchmark::State& state, PlotFormat format, const char* name) {
    CueSlots slots = HundredSteps();
    PlotRequest request;
    request.channels = {1, 2, 3, 4, 5, 6, 7, 8};
    request.format = format;
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("rv860ze-plot-bench-" + std::to_string(getpid()) + name);
    std::string error;
    for (auto _ : state)
        if (!WriteTimelinePlot(slots, request, path.string(), error))
            state.SkipWithError(error.c_str());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

void BM_PlotSvg(benchmark::State& state) {
    Plot(state, PlotFormat::Svg, ".svg");
}
BENCHMARK(BM_PlotSvg)->Unit(benchmark::kMillisecond);

void BM_PlotPng(benchmark::State& state) {
    Plot(state, PlotFormat::Png, ".png");
}
BENCHMARK(BM_PlotPng)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
