// Open of a show with labels, as the editor does it: the settings file read
// and parsed, and its labels file beside it read and checked; and the JSON
// show form with the same labels. The labels are as large as a show gets:
// 512 channels patched with fixtures of the patch's own types, every
// cuelist named and every one of its 100 steps with a note.

#include "FullLabels.h"
#include "LabelsSidecar.h"
#include "SettingsFile.h"
#include "ShowImage.h"
#include "ShowJson.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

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
