// Input from OLA, as the editor receives it: frames sent to a universe of a
// running olad through the OLA module's own sender, each waited for until
// its levels are in the input source. Prints, over the frames (1,000 by
// default), how long from sending a frame to its levels being available to
// the window (median, 99th percentile, maximum), and to a thread that was
// waiting for them. The window's own poll and drawing come on top. Start
// olad first (bench/ola_input.sh does).
//
// usage: ola_input_bench [FRAMES]

#include "OlaInput.h"
#include "OlaModule.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = InputFrame::Clock;
constexpr unsigned kUniverse = 9;
// A desk sends about every 25 ms; the frames here come as soon as the
// last one is in, a little apart so that none merge into one.
constexpr std::chrono::milliseconds kGap{5};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Every frame differs from the one before in all of its channels.
DmxLevels FrameNumber(int n) {
    DmxLevels levels;
    for (int channel = 0; channel < kChannelCount; ++channel)
        levels[channel] = static_cast<std::uint8_t>(n * 7 + channel);
    return levels;
}

void PrintFigures(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-36s median %.2f ms, p99 %.2f ms, max %.2f ms\n", what, ms[ms.size() / 2],
                ms[ms.size() * 99 / 100], ms.back());
}

} // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::string error;
    std::unique_ptr<OlaLink> sender = LoadOlaLink(error);
    if (!sender || !sender->Connect()) {
        std::fprintf(stderr, "ola_input_bench: OLA is not running%s%s\n", error.empty() ? "" : ": ",
                     error.c_str());
        return 1;
    }
    OlaInput input(LoadOlaInputLink(error), kUniverse);
    for (int i = 0; i < 100 && input.State() != InputState::Listening; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (input.State() != InputState::Listening) {
        std::fprintf(stderr, "ola_input_bench: the input does not listen\n");
        return 1;
    }

    std::vector<double> available;
    std::vector<double> woken;
    std::uint64_t seen = input.Latest().sequence;
    int lost = 0;
    for (int n = 0; n < frames; ++n) {
        DmxLevels levels = FrameNumber(n);
        Clock::time_point sent = Clock::now();
        if (!sender->Send(kUniverse, levels)) {
            std::fprintf(stderr, "ola_input_bench: lost the connection to OLA\n");
            return 1;
        }
        InputFrame frame;
        bool arrived = false;
        while (!arrived && input.WaitForFrame(seen, std::chrono::seconds(1), frame)) {
            seen = frame.sequence;
            arrived = frame.levels == levels;
        }
        Clock::time_point now = Clock::now();
        if (!arrived) {
            ++lost;
            continue;
        }
        available.push_back(Ms(frame.arrival - sent));
        woken.push_back(Ms(now - sent));
        std::this_thread::sleep_for(kGap);
    }
    if (available.empty()) {
        std::fprintf(stderr, "ola_input_bench: no frame came back\n");
        return 1;
    }
    std::printf("frames: %d sent, %zu received, %d not within 1 s\n", frames, available.size(),
                lost);
    PrintFigures("sent -> levels in the input source", available);
    PrintFigures("sent -> a waiting thread has them", woken);
    return lost ? 1 : 0;
}
