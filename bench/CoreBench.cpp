// Speed of the show core: image build and parse of a full show, and a
// SceneBank recording of an hour of crossfades against plain file writing.

#include "SceneBankExport.h"
#include "ShowImage.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The cast keeps the sum modulo 256: seed 1 gives channel 10 the value 310 + 17 = 327, stored as
// 71. As 31 is odd, 256 channels in a row all get different values.
DmxLevels Levels(int seed) {
    DmxLevels levels;
    for (int i = 0; i < kChannelCount; ++i)
        levels[i] = static_cast<std::uint8_t>(i * 31 + seed * 17);
    return levels;
}

// As many steps as the image takes: 125 without special sets, 122 with all three.
std::unique_ptr<Show> FullShow(bool specialSets) {
    auto show = std::make_unique<Show>();
    int slots = specialSets ? 122 : 125;
    for (int c = 0; c < kCueListCount; ++c) {
        // The division's remainder goes out one step each to the first lists, so the counts add up
        // to exactly slots.
        int steps = slots / kCueListCount + (c < slots % kCueListCount ? 1 : 0);
        // Seeding with c + k shifts every level by 17 (modulo 256) from one step to the next, so
        // neighbouring steps never hold equal levels.
        for (int k = 0; k < steps; ++k)
            show->m_cueLists[c].PutStep(k, 1000 * k, 2000 + k, Levels(c + k));
    }
    if (specialSets) {
        show->LoadPreheat(Levels(1));
        DmxLevels mask = Levels(2);
        show->LoadMask(&mask);
        // The braces zero the table, which leaves 9 and 10 as the only entries set.
        Mask16Table table{};
        table[9] = 1;
        table[10] = kFineMarker;
        show->LoadMask16(&table);
    }
    return show;
}

void BM_BuildImage(benchmark::State& state) {
    auto show = FullShow(state.range(0));
    auto image = std::make_unique<ShowImage>();
    for (auto _ : state) {
        // Keeping the result and clobbering memory make the compiler treat the image as read on
        // each pass; otherwise it could drop the writes that are being measured.
        benchmark::DoNotOptimize(BuildImage(*show, image->data()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildImage)->ArgName("specialSets")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ParseImage(benchmark::State& state) {
    auto show = FullShow(state.range(0));
    auto image = std::make_unique<ShowImage>();
    // Built once ahead of the loop, so only parsing is timed. Each pass parses back into the show
    // the image came from.
    BuildImage(*show, image->data());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseImage(*show, image->data()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ParseImage)->ArgName("specialSets")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One hour of steps that crossfade every channel for their whole duration.
CueSlots HourOfCrossfades() {
    CueSlots cueList;
    // 100 steps of 36000 ms make 3600000 ms, one hour. Levels alternate between 255 and 0, so each
    // fade after the first step spans the full range.
    for (int k = 0; k < 100; ++k) {
        DmxLevels levels;
        levels.fill(k % 2 ? 0 : 255);
        cueList.PutStep(k, 36000, 36000, levels);
    }
    return cueList;
}

std::string BenchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

void BM_SceneBankExportHour(benchmark::State& state) {
    CueSlots cueList = HourOfCrossfades();
    std::string path = BenchFile("bench_hour.S01"), error;
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        if (!ExportSceneBank(cueList, path, error))
            state.SkipWithError(error.c_str());
        bytes = std::filesystem::file_size(path);
    }
    // The extra one counts the frame at both ends of the hour.
    const double frames = 3600000.0 / kSceneBankFrameTime + 1;
    // The value is for a single iteration; the flag multiplies it by the iteration count before
    // dividing by the time.
    state.counters["frames/s"] =
        benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
    state.counters["fileMB"] = static_cast<double>(bytes) / 1e6;
    std::remove(path.c_str());
}
// Wall time includes waiting for the disk, which CPU time would miss.
BENCHMARK(BM_SceneBankExportHour)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor for the export: the same number of bytes, in records of the same
// size, written and flushed to disk the same way.
void BM_PlainWriteOfAnHourFile(benchmark::State& state) {
    CueSlots cueList = HourOfCrossfades();
    std::string path = BenchFile("bench_plain.S01"), error;
    // Exported only to learn the size to match; the loop then overwrites the same path.
    ExportSceneBank(cueList, path, error);
    const auto bytes = std::filesystem::file_size(path);
    const std::vector<char> record(592, 0x5A);
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        // The buffer has to be set before the first write to the stream.
        std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
        // Writes whole records until the size is reached, so a size between multiples rounds up:
        // 1000 bytes would take two records, 1184.
        for (std::uintmax_t written = 0; written < bytes; written += record.size())
            std::fwrite(record.data(), 1, record.size(), file);
        // The stream's buffer must reach the kernel first, since fsync only sees what is already
        // there.
        std::fflush(file);
        fsync(fileno(file));
        std::fclose(file);
    }
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
    std::remove(path.c_str());
}
BENCHMARK(BM_PlainWriteOfAnHourFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
