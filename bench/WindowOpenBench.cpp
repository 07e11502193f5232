// Open of a show with labels as large as they get in the real editor
// window: the settings file and its labels file read, the show replaced,
// and everything that shows the labels following them (the pages' captions,
// the notes of every list, the channel panes' fixtures). Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/window_open_bench

#include "EditorFrame.h"
#include "FullLabels.h"
#include "LabelsSidecar.h"
#include "SettingsFile.h"
#include "ShowImage.h"
#include "ToolkitBench.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

dxEditorFrame* g_frame = nullptr;
std::string g_path;

bool WriteFullShow(const std::string& path) {
    auto image = std::make_unique<ShowImage>();
    std::string error;
    if (BuildImage(*FullShow(), image->data()) && WriteSettingsFile(path, *image, error) &&
        WriteLabelsSidecar(path, FullLabels(), error))
        return true;
    std::fprintf(stderr, "cannot write the show: %s\n", error.c_str());
    return false;
}

// Every list has its window, as after a user went through the view modes.
void BM_OpenWithLabelsInTheWindow(benchmark::State& state) {
    for (int list = 0; list < kCueListCount; ++list)
        g_frame->CueListView(list);
    for (auto _ : state)
        if (!g_frame->Files().LoadFile(g_path))
            state.SkipWithError("the show was not opened");
    state.counters["fixtures"] =
        static_cast<double>(g_frame->GetLabels().m_patch.Fixtures().size());
}
BENCHMARK(BM_OpenWithLabelsInTheWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (!StartToolkitBench(argc, argv))
        return EXIT_FAILURE;
    g_path = (std::filesystem::temp_directory_path() /
              ("rv860ze-window-open-" + std::to_string(getpid()) + ".rvz"))
                 .string();
    if (!WriteFullShow(g_path))
        return EXIT_FAILURE;
    g_frame = new dxEditorFrame(nullptr, wxID_ANY, "open");
    g_frame->Show();
    Settle();
    RunToolkitBench(g_frame);
    std::filesystem::remove(g_path);
    std::filesystem::remove(LabelsSidecarPath(g_path));
    return EXIT_SUCCESS;
}
