// Input from OLA as the editor's window shows it: frames sent to a universe
// of a running olad through the OLA module's own sender, each waited for
// until the Device DMX pane has drawn its levels. The pane's room runs as
// in the editor, on the window's poll timer, with no controller connected.
// Prints, over the frames (1,000 by default), how long from sending a frame
// to its levels drawn in the pane (median, 99th percentile, maximum). Start
// olad first and give it a display (xvfb-run -a bench/editor_input.sh does).
//
// usage: editor_input_bench [FRAMES]

#include "ChannelDisplay.h"
#include "CommandIds.h"
#include "DeviceCommands.h"
#include "DeviceController.h"
#include "OlaModule.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <wx/app.h>
#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/memconf.h>
#include <wx/utils.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned kUniverse = 9;
// A desk sends about every 25 ms, whenever the window's poll comes. Here
// each frame follows the last one drawn after a gap that steps through a
// poll period, so that the frames fall anywhere between two polls, not at
// one place after each.
int GapMs(int n) {
    return 3 + (n * 17) % DeviceSession::kPollPeriodMs;
}

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// What the device rooms ask of the rest of the window: the pane is all
// there is, so nothing is shown, sent or replaced.
class PaneOnlyWindow : public dxWaiting,
                       public dxDeviceStatusBar,
                       public dxLevelsForDevice,
                       public dxDeviceShow {
public:
    void Run(const wxString&, const wxString&, int, std::function<void()>,
             dxProgressWait::Poll) override {}
    void Update(int, const wxString&) override {}
    void Finish() override {}
    bool IsClosing() const override { return false; }
    void RunCommand(const std::function<void()>& command) override { command(); }
    void ShowDevice(DeviceStatus) override {}
    void ShowInput(const wxString&) override {}
    const DmxLevels& Levels() const override { return m_nothing; }
    void TakeLevels(const DmxLevels&) override {}
    bool MayReplaceShow() override { return false; }
    bool BuildImageToExport(ShowImage&) override { return false; }
    void ReplaceShowWith(const wxString&, const ShowImage&) override {}
    void StartOnImportedShow() override {}

private:
    DmxLevels m_nothing{};
};

// The commands that would ask something are not run here.
class SilentPrompter : public dxPrompter {
public:
    bool AskPath(const dxFileRequest&, wxString&) override { return false; }
    int Ask(const dxQuestion&) override { return wxID_CANCEL; }
    void Tell(const wxString&, const wxString&) override {}
};

DmxLevels FrameNumber(int n) {
    DmxLevels levels;
    for (int channel = 0; channel < kChannelCount; ++channel)
        levels[channel] = static_cast<std::uint8_t>(n * 7 + channel);
    return levels;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The window's events, as its own loop would handle them, until done or
// the time is up.
bool PumpUntil(const std::function<bool()>& done, Clock::duration limit) {
    Clock::time_point end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end)
            return false;
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
    return true;
}

int Run(int frames) {
    std::string error;
    std::unique_ptr<OlaLink> sender = LoadOlaLink(error);
    if (!sender || !sender->Connect()) {
        std::fprintf(stderr, "editor_input_bench: OLA is not running%s%s\n",
                     error.empty() ? "" : ": ", error.c_str());
        return 1;
    }
    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "editor_input_bench", wxDefaultPosition, wxSize(400, 300));
    wxAuiManager panes(frame);
    PaneOnlyWindow window;
    dxDeviceController device(window, window, *frame, kIdPollTimer);
    SilentPrompter prompter;
    dxDeviceCommands commands(device, window, window, window, window, prompter);
    commands.CreatePane(*frame, panes);
    panes.Update();
    frame->Show();
    commands.BindCommands(*frame);
    commands.SetInput(kUniverse);
    device.Start();
    auto* pane = static_cast<dxChannelDisplay*>(wxWindow::FindWindowById(kIdDeviceDisplay, frame));

    // The first frame also waits for the input to listen.
    std::vector<double> drawn;
    int lost = 0;
    for (int n = 0; n <= frames; ++n) {
        DmxLevels levels = FrameNumber(n);
        Clock::time_point sent = Clock::now();
        if (!sender->Send(kUniverse, levels)) {
            std::fprintf(stderr, "editor_input_bench: lost the connection to OLA\n");
            return 1;
        }
        bool shown = PumpUntil([&] { return pane->GetLevels() == levels; },
                               std::chrono::seconds(n == 0 ? 10 : 1));
        pane->Update();
        Clock::time_point now = Clock::now();
        if (!shown)
            ++lost;
        else if (n > 0)
            drawn.push_back(Ms(now - sent));
        PumpUntil([] { return false; }, std::chrono::milliseconds(GapMs(n)));
    }
    device.Stop();
    panes.UnInit();
    frame->Destroy();
    if (drawn.empty()) {
        std::fprintf(stderr, "editor_input_bench: no frame came back\n");
        return 1;
    }
    std::sort(drawn.begin(), drawn.end());
    std::printf("frames: %d sent, %zu drawn, %d not within 1 s\n", frames, drawn.size(), lost);
    std::printf("%-36s median %.2f ms, p99 %.2f ms, max %.2f ms\n", "sent -> drawn in the pane",
                drawn[drawn.size() / 2], drawn[drawn.size() * 99 / 100], drawn.back());
    return lost ? 1 : 0;
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    setenv("GSETTINGS_BACKEND", "memory", 0);
    setenv("NO_AT_BRIDGE", "1", 0);
    int frames = argc > 1 ? std::atoi(argv[1]) : 1000;
    int one = 1;
    char* none[] = {argv[0], nullptr};
    if (!wxEntryStart(one, none) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "editor_input_bench: cannot start wx (is DISPLAY set?)\n");
        return 1;
    }
    // The input's choice is remembered in memory only.
    delete wxConfigBase::Set(new wxMemoryConfig);
    int result = Run(frames);
    for (int round = 0; round < 100 && !wxTopLevelWindows.empty(); ++round)
        wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
