// The undo history's cost in the real editor window: the heap that 1,000
// undo levels of single-step records hold, and the time of one Undo (and of
// one Redo) of such a record, rows, selection and Editor pane included.
// Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/undo_bench

#include "ChannelEditor.h"
#include "CommandIds.h"
#include "EditorFrame.h"
#include "ToolkitBench.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

namespace {

// Store Step answered with OK at once: the step and times it proposes.
class AcceptEveryDialog : public wxModalDialogHook {
public:
    AcceptEveryDialog() { Register(); }
    ~AcceptEveryDialog() override { Unregister(); }

protected:
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

constexpr int kLevels = 1000;
dxEditorFrame* g_frame = nullptr;

void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    g_frame->ProcessWindowEvent(event);
}

// Each record stores other levels into the same step: one slot per level.
void RecordSteps(int count) {
    auto* editor = dynamic_cast<dxChannelEditor*>(wxWindow::FindWindowById(kIdChannelEditor));
    AcceptEveryDialog accept;
    DmxLevels levels;
    for (int i = 0; i < count; ++i) {
        levels.fill(static_cast<std::uint8_t>(i));
        levels[0] = static_cast<std::uint8_t>(i >> 8);
        editor->SetLevels(levels);
        Command(kIdRecordStep);
        // The Store Step dialog is deleted at idle time, as in the program.
        wxTheApp->ProcessIdle();
    }
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

void BM_UndoOneRecord(benchmark::State& state) {
    for (auto _ : state) {
        Command(wxID_UNDO);
        state.PauseTiming();
        Command(wxID_REDO);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoOneRecord)->Unit(benchmark::kMicrosecond);

void BM_RedoOneRecord(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Command(wxID_UNDO);
        state.ResumeTiming();
        Command(wxID_REDO);
    }
}
BENCHMARK(BM_RedoOneRecord)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!StartToolkitBench(argc, argv))
        return EXIT_FAILURE;
    g_frame = new dxEditorFrame(nullptr, wxID_ANY, "undo");
    g_frame->Show();
    Settle();
    RecordSteps(1); // the first record makes the row; the rest replace its step
    std::size_t before = HeapInUse();
    RecordSteps(kLevels);
    std::size_t after = HeapInUse();
    std::size_t levels = g_frame->History().GetCommands().GetCount();
    std::printf("undo levels held: %zu\n", levels);
    std::printf("heap for %d single-step records: %.2f MB (target under 10 MB)\n", kLevels,
                (after - before) / 1e6);
    RunToolkitBench(g_frame);
    return levels >= kLevels ? 0 : 1;
}
