// The undo history's cost in the show's document: the heap that 1,000 undo
// levels of single-step records hold, and the time of one Undo (and of one
// Redo) of such a record. No window is needed: the view kept around each
// record is what the window keeps (the Editor pane's levels among it), from
// a keeper that only hands it out.
//   build/bench/undo_bench

#include "ShowDocument.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <wx/init.h>

namespace {

constexpr int kLevels = 1000;
// The times Store Step proposes.
constexpr StepTime kFade = 2000;
constexpr StepTime kDuration = 2000;

// What the window would keep: the step and the Editor pane's levels, both
// the ones shown and the ones loaded.
class LevelsViewKeeper : public dxViewKeeper {
public:
    dxViewState CaptureView() const override {
        dxViewState view;
        view.cueList = 0;
        view.curStep = 0;
        view.selectedSlot = 0;
        view.editorLevels = levels;
        view.editorLoaded = levels;
        return view;
    }
    std::vector<int> RowSlotsOf(int) const override { return {0}; }
    void RestoreView(const dxViewState& view) override { levels = view.editorLevels; }
    void FollowEdit(const ShowEdit&) override {}

    DmxLevels levels{};
};

LevelsViewKeeper g_view;
dxShowDocument* g_document = nullptr;

// Each record stores other levels into the same step: one slot per level.
void RecordSteps(int count) {
    for (int i = 0; i < count; ++i) {
        g_view.levels.fill(static_cast<std::uint8_t>(i));
        g_view.levels[0] = static_cast<std::uint8_t>(i >> 8);
        dxViewState before = g_view.CaptureView();
        ShowEdit edit;
        edit.ChangeSlot(g_document->Show(), 0, 0, CueStep{kFade, kDuration, g_view.levels});
        g_document->SubmitEdit("Record Step", std::move(edit), std::move(before));
    }
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

void BM_UndoOneRecord(benchmark::State& state) {
    for (auto _ : state) {
        g_document->Undo();
        state.PauseTiming();
        g_document->Redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoOneRecord)->Unit(benchmark::kMicrosecond);

void BM_RedoOneRecord(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        g_document->Undo();
        state.ResumeTiming();
        g_document->Redo();
    }
}
BENCHMARK(BM_RedoOneRecord)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        std::fprintf(stderr, "the toolkit could not be started\n");
        return EXIT_FAILURE;
    }
    auto document = std::make_unique<dxShowDocument>(g_view, kLevels);
    g_document = document.get();
    RecordSteps(1); // the first record makes the step; the rest replace it
    std::size_t before = HeapInUse();
    RecordSteps(kLevels);
    std::size_t after = HeapInUse();
    std::size_t levels = g_document->History().GetCommands().GetCount();
    std::printf("undo levels held: %zu\n", levels);
    std::printf("heap for %d single-step records: %.2f MB (target under 10 MB)\n", kLevels,
                (after - before) / 1e6);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return levels >= kLevels ? 0 : 1;
}
