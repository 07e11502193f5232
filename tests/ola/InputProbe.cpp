// Listens to one universe through the editor's OLA input for the tests.
// Commands, one a line on standard input: "state" prints the input's state;
// "next" waits up to 10 s for a frame newer than the last one printed and
// prints "SEQUENCE CHANNELS L1,L2,...,L512", or "none". Ends at the end of
// the input.

#include "OlaInput.h"
#include "OlaModule.h"

#include <iostream>
#include <string>

namespace {
const char* StateName(InputState state) {
    switch (state) {
    case InputState::Listening:
        return "listening";
    case InputState::NotRunning:
        return "not running";
    case InputState::Unavailable:
        return "unavailable";
    case InputState::Connecting:
        break;
    }
    return "connecting";
}
} // namespace

int main(int argc, char** argv) {
    unsigned universe = argc > 1 ? static_cast<unsigned>(std::stoul(argv[1])) : 1;
    std::string error;
    // Retries come quickly so the test need not wait the editor's seconds.
    OlaInput input(LoadOlaInputLink(error), universe, std::chrono::milliseconds(200));
    std::uint64_t seen = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "state") {
            std::cout << StateName(input.State()) << std::endl;
            continue;
        }
        InputFrame frame;
        if (!input.WaitForFrame(seen, std::chrono::seconds(10), frame)) {
            std::cout << "none" << std::endl;
            continue;
        }
        seen = frame.sequence;
        std::string levels;
        for (std::uint8_t level : frame.levels)
            levels += (levels.empty() ? "" : ",") + std::to_string(level);
        std::cout << frame.sequence << ' ' << frame.channels << ' ' << levels << std::endl;
    }
    return 0;
}
