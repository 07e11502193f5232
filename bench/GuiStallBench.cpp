// How long the editor's window goes without handling an event while the
// device link or a long export is busy, and how steadily live DMX runs.
//
// The real frame runs in this process against the emulated controller; a
// 1 ms probe timer notes the longest gap between two of its ticks, which is
// the longest time the event loop was held up. Scenes:
//   (a) a controller that takes requests and never answers, for 20 s;
//   (b) Import and Export of the whole show;
//   (c) a SceneBank export of an hour of crossfades over all 512 channels;
//   (d) live DMX while the Editor pane's levels change as in a drag, for
//       60 s: the exchanges the controller answers per second;
//   (e) Open of a show with labels as large as they get, every list made as
//       after a user went through the view modes: the settings file and its
//       labels file read, the show replaced, and everything that shows the
//       labels following them (the pages' captions, the notes of every list,
//       the channel panes' fixtures).
// Messages at the end of a command are answered at once, as a test would.
//
// usage: gui_stall_bench [SECONDS_A] [SECONDS_D]   (under a display: xvfb-run)
// The program re-executes itself under umockdev's preload library.

#include "ChannelDisplay.h"
#include "CommandIds.h"
#include "ControllerEmulator.h"
#include "EditorFrame.h"
#include "FullLabels.h"
#include "LabelsSidecar.h"
#include "SettingsFile.h"
#include "ShowImage.h"
#include "UmockdevPreload.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

namespace {

using Clock = std::chrono::steady_clock;

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Message boxes are answered unseen; progress dialogs show as usual.
class AnswerMessages : public wxModalDialogHook {
public:
    AnswerMessages() { Register(); }
    ~AnswerMessages() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override {
        return wxDynamicCast(dialog, wxMessageDialog) ? wxID_OK : wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// Notes the longest gap between two of its ticks.
class StallProbe : public wxTimer {
public:
    void Begin() {
        m_longest = Clock::duration::zero();
        m_last = Clock::now();
        Start(1);
    }
    double LongestMs() const {
        return std::chrono::duration<double, std::milli>(m_longest).count();
    }
    void Notify() override {
        Clock::time_point now = Clock::now();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

private:
    Clock::time_point m_last;
    Clock::duration m_longest{};
};

// Runs the event loop until done() or the deadline.
bool RunUntil(const std::function<bool()>& done, double seconds) {
    Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(seconds));
    while (!done() && Clock::now() < end) {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
    return done();
}

// Runs the event loop for a while; the probe sees the loop's own gaps only.
void RunFor(double seconds) {
    RunUntil([] { return false; }, seconds);
}

wxString DeviceStatus(dxEditorFrame* frame) {
    return frame->GetStatusBar()->GetStatusText(1);
}

void Print(const char* scene, const StallProbe& probe) {
    std::printf("%-58s longest stall %8.1f ms (target <= 20)\n", scene, probe.LongestMs());
    std::fflush(stdout);
}

double LoadAverage() {
    double load = 0;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1)
            load = 0;
        std::fclose(f);
    }
    return load;
}

// Sends a menu command from inside the running event loop, as a click does,
// and runs the loop until the handler has returned.
void Command(dxEditorFrame* frame, int id) {
    bool returned = false;
    frame->CallAfter([frame, id, &returned] {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        returned = true;
    });
    RunUntil([&] { return returned; }, 120);
}

bool WriteFullShow(const std::string& path) {
    auto image = std::make_unique<ShowImage>();
    std::string error;
    if (BuildImage(*FullShow(), image->data()) && WriteSettingsFile(path, *image, error) &&
        WriteLabelsSidecar(path, FullLabels(), error))
        return true;
    std::fprintf(stderr, "gui_stall_bench: cannot write the show: %s\n", error.c_str());
    return false;
}

// (e): the median and the longest of a number of opens.
bool TimeOpenWithLabels(dxEditorFrame* frame) {
    constexpr int kOpens = 20;
    std::string path = (std::filesystem::temp_directory_path() /
                        ("gui_stall_bench_open_" + std::to_string(getpid()) + ".rvz"))
                           .string();
    if (!WriteFullShow(path))
        return false;
    for (int list = 0; list < kCueListCount; ++list)
        frame->CueListView(list);
    std::vector<double> ms;
    for (int open = 0; open < kOpens; ++open) {
        Clock::time_point start = Clock::now();
        if (!frame->Files().LoadFile(path)) {
            std::fprintf(stderr, "gui_stall_bench: the show with labels was not opened\n");
            return false;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        RunFor(0.05);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("(e) Open with full labels (%zu fixtures), %d opens: median %.1f ms, "
                "longest %.1f ms\n",
                frame->GetLabels().m_patch.Fixtures().size(), kOpens, ms[ms.size() / 2], ms.back());
    std::filesystem::remove(path);
    std::filesystem::remove(LabelsSidecarPath(path));
    return true;
}

int Run(ControllerEmulator& emulator, double secondsA, double secondsD) {
    AnswerMessages answer;
    auto* frame = new dxEditorFrame(nullptr, wxID_ANY, "RV860ze Editor", wxDefaultPosition,
                                    wxSize(1000, 700));
    frame->Show();
    StallProbe probe;
    std::printf("load average at start: %.2f\n", LoadAverage());

    // (a) Connection attempts that wait out their time-outs.
    emulator.Access([](ControllerModel& m) { m.SetFault(EmulatedFault::NoAnswer); });
    RunFor(0.2);
    probe.Begin();
    RunFor(secondsA);
    char scene[96];
    std::snprintf(scene, sizeof scene, "(a) controller never answers, %.0f s:", secondsA);
    Print(scene, probe);

    emulator.Access([](ControllerModel& m) { m.SetFault(EmulatedFault::None); });
    if (!RunUntil([&] { return DeviceStatus(frame) == "Device Connected"; }, 15)) {
        std::fprintf(stderr, "gui_stall_bench: the controller did not connect\n");
        return 1;
    }

    // (b) The whole show in and out.
    probe.Begin();
    Clock::time_point start = Clock::now();
    Command(frame, kIdImport);
    Command(frame, kIdExport);
    double transferMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::snprintf(scene, sizeof scene, "(b) Import + Export (%.0f ms):", transferMs);
    Print(scene, probe);

    // (c) An hour of 96 steps of 37.5 s whose 7 s crossfades change every channel.
    CueSlots& steps = frame->Document().Show().m_cueLists[0];
    for (int k = 0; k < 96; ++k) {
        DmxLevels levels;
        levels.fill(k % 2 ? 0 : 255);
        steps.PutStep(k, 7000, 37500, levels);
    }
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gui_stall_bench_" + std::to_string(getpid()));
    probe.Begin();
    start = Clock::now();
    bool exported = false;
    frame->CallAfter([&] {
        frame->Files().ExportSceneBank(file.string());
        exported = true;
    });
    RunUntil([&] { return exported; }, 600);
    double exportMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::snprintf(scene, sizeof scene,
                  "(c) SceneBank export, one hour of crossfades (%.0f ms):", exportMs);
    Print(scene, probe);
    std::filesystem::remove(file);

    // (d) Live DMX while the Editor pane's levels keep changing.
    auto* editor = dynamic_cast<dxChannelDisplay*>(wxWindow::FindWindowById(6063, frame));
    auto exchanges = [&] {
        return emulator.Access([](ControllerModel& m) { return m.CommandCount(0x300); });
    };
    probe.Begin();
    int first = exchanges();
    start = Clock::now();
    Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(secondsD));
    std::uint8_t level = 0;
    while (Clock::now() < end) {
        DmxLevels levels;
        levels.fill(level += 3);
        editor->SetLevels(levels);
        RunFor(0.016);
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    int count = exchanges() - first;
    std::printf("(d) live DMX while the levels change: %d exchanges in %.2f s = %.2f per second "
                "(target >= 24.5)\n",
                count, seconds, count / seconds);
    Print("(d) during live DMX:", probe);
    probe.Stop();

    if (!TimeOpenWithLabels(frame))
        return 1;
    std::printf("load average at end: %.2f\n", LoadAverage());

    frame->Destroy();
    for (int round = 0; round < 100 && !wxTopLevelWindows.empty(); ++round)
        wxTheApp->ProcessIdle();
    return 0;
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    RunUnderUmockdevPreload(argv);
    setenv("GSETTINGS_BACKEND", "memory", 0);
    setenv("NO_AT_BRIDGE", "1", 0);
    double secondsA = argc > 1 ? std::atof(argv[1]) : 20;
    double secondsD = argc > 2 ? std::atof(argv[2]) : 60;
    // The emulator comes first, so that it goes last.
    ControllerEmulator emulator;
    int one = 1;
    char* none[] = {argv[0], nullptr};
    if (!wxEntryStart(one, none) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "gui_stall_bench: cannot start wx (is DISPLAY set?)\n");
        return 1;
    }
    int result = Run(emulator, secondsA, secondsD);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
