// Open of a show with labels, as the editor does it: the settings file read
// and parsed, and its labels file beside it read and checked; and the JSON
// show form with the same labels. The labels are as large as a show gets:
// 512 channels patched with fixtures of the patch's own types, every
// cuelist named and every one of its 100 steps with a note.

#include "LabelsSidecar.h"
#include "SettingsFile.h"
#include "ShowImage.h"
#include "ShowJson.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

ShowLabels FullLabels() {
    ShowLabels labels;
    FixtureType spot{"Spot 16", {}};
    for (int k = 0; k < 16; ++k)
        spot.channels.push_back(
            k % 2 ? FixtureChannel{"Attribute " + std::to_string(k) + " fine", k, 2, false}
                  : FixtureChannel{"Attribute " + std::to_string(k + 1), 0, 1, k == 0});
    labels.m_patch.AddType(spot);
    for (int f = 0; f < 32; ++f)
        labels.m_patch.Add({"Spot " + std::to_string(f + 1), 1 + 16 * f, "Spot 16"});
    for (int c = 0; c < kCueListCount; ++c) {
        labels.SetCueListName(c, "Scene " + std::to_string(c + 1) + ": the long walk downstage");
        for (int slot = 0; slot < kSlotCount; ++slot)
            labels.SetStepNote(c, slot,
                               "GO " + std::to_string(slot + 1) +
                                   " on the actor's exit, after the applause dies down");
    }
    return labels;
}

std::unique_ptr<Show> FullShow() {
    auto show = std::make_unique<Show>();
    for (int k = 0; k < 125; ++k) {
        DmxLevels levels;
        for (int i = 0; i < kChannelCount; ++i)
            levels[i] = static_cast<std::uint8_t>(i * 31 + k * 17);
        show->m_cueLists[k % kCueListCount].PutStep(k / kCueListCount, 1000, 2000, levels);
    }
    return show;
}

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("rv860ze-labels-bench-" + std::to_string(getpid()) + name))
        .string();
}

void BM_OpenSettingsFileWithLabels(benchmark::State& state) {
    std::string path = TempPath(".rvz"), error;
    auto show = FullShow();
    auto image = std::make_unique<ShowImage>();
    BuildImage(*show, image->data());
    if (!WriteSettingsFile(path, *image, error) || !WriteLabelsSidecar(path, FullLabels(), error))
        state.SkipWithError(error.c_str());
    for (auto _ : state) {
        auto opened = std::make_unique<Show>();
        ShowLabels labels;
        std::unique_ptr<ShowImage> read = ReadSettingsFile(path, error);
        if (!read || ReadLabelsSidecar(path, labels, error) != SidecarRead::Read)
            state.SkipWithError(error.c_str());
        else
            ParseImage(*opened, read->data());
        benchmark::DoNotOptimize(labels);
    }
    state.counters["labelsBytes"] =
        static_cast<double>(std::filesystem::file_size(LabelsSidecarPath(path)));
    std::filesystem::remove(path);
    std::filesystem::remove(LabelsSidecarPath(path));
}
BENCHMARK(BM_OpenSettingsFileWithLabels)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenJsonShowWithLabels(benchmark::State& state) {
    std::string path = TempPath(".json"), error;
    if (!WriteShowJsonFile(path, *FullShow(), FullLabels(), error))
        state.SkipWithError(error.c_str());
    for (auto _ : state) {
        auto opened = std::make_unique<Show>();
        ShowLabels labels;
        if (!ReadShowJsonFile(path, *opened, labels, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(labels);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenJsonShowWithLabels)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
