// Real-time playback to OLA, as `rv860ze-tool play` runs it: a fade-heavy
// cuelist played for a stretch of time (60 s by default) to a running olad.
// Prints the frames sent, how late each frame went against its due time
// (median, 99th percentile, maximum, and the last frame's, which shows any
// drift) and the CPU time used. Start olad first (bench/play_ola.sh does).
//
// usage: play_bench [SECONDS]

#include "CuePreview.h"
#include "OlaModule.h"
#include "PlayLoop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = dxCuePreview::Clock;

// Steps that fade for most of their time, each to new random levels.
CueSlots FadeHeavyCueList(int seconds) {
    CueSlots cueList;
    std::mt19937 random(860);
    int steps = std::min(kSlotCount, seconds / 3 + 1);
    for (int slot = 0; slot < steps; ++slot) {
        DmxLevels levels;
        for (auto& level : levels)
            level = static_cast<std::uint8_t>(random());
        cueList.PutStep(slot, 2700, 3000, levels);
    }
    return cueList;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    std::string error;
    std::unique_ptr<OlaLink> link = LoadOlaLink(error);
    if (!link || !link->Connect()) {
        std::fprintf(stderr, "play_bench: OLA is not running%s%s\n", error.empty() ? "" : ": ",
                     error.c_str());
        return 1;
    }
    CueSlots cueList = FadeHeavyCueList(seconds);
    auto preview = std::make_unique<dxCuePreview>();
    preview->SetLoop(true);

    std::vector<double> lateness;
    lateness.reserve(static_cast<std::size_t>(seconds) * 34);
    Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    volatile std::sig_atomic_t stop = 0;
    PlayLoopOptions options;
    options.stop = &stop;
    options.onFrame = [&](Clock::time_point due, Clock::time_point sent) {
        lateness.push_back(Ms(sent - due));
        if (sent >= end)
            stop = 1;
    };
    double cpu = CpuSeconds();
    preview->Play(cueList, 0, Clock::now());
    RunPlayLoop(*preview, *link, options);
    cpu = CpuSeconds() - cpu;

    std::vector<double> sorted = lateness;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * (sorted.size() - 1))]; };
    std::printf("frames sent      %zu in %d s (expected %d)\n", lateness.size(), seconds,
                seconds * 1000 / 30);
    std::printf("lateness ms      median %.3f  p99 %.3f  max %.3f  last frame %.3f\n", at(0.5),
                at(0.99), sorted.back(), lateness.back());
    std::printf("cpu time         %.3f s (%.2f %% of one core)\n", cpu, 100 * cpu / seconds);
    return 0;
}
