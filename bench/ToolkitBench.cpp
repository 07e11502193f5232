/*
 * Brackets a benchmark program's run: the toolkit starts first, shown windows get time to draw,
 * then the benchmarks run and the toolkit is taken down.
 */
#include "ToolkitBench.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace {

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

bool StartToolkitBench(int& argc, char** argv) {
    // Takes the benchmark options out of argv before wx parses what is left.
    benchmark::Initialize(&argc, argv);
    setenv("GSETTINGS_BACKEND", "memory", 0);
    setenv("NO_AT_BRIDGE", "1", 0);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start wx (is DISPLAY set?)\n");
        return false;
    }
    return true;
}

void Settle() {
    wxStopWatch watch;
    while (watch.Time() < 300) {
        wxYield();
        wxMilliSleep(5);
    }
}

void RunToolkitBench(wxWindow* window) {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window->Destroy();
    // Destroy only queues a top-level window; this idle pass deletes it while the toolkit still
    // exists.
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
}
