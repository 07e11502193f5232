// Drives the editor's OLA output for the tests: each line on standard input
// is a level for all 512 channels, handed over as one frame; "state" prints
// the output's state. Ends at the end of the input.

#include "OlaModule.h"
#include "OlaOutput.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    unsigned universe = argc > 1 ? static_cast<unsigned>(std::stoul(argv[1])) : 1;
    std::string error;
    // Retries come quickly so the test need not wait the editor's seconds.
    OlaOutput output(LoadOlaLink(error), universe, std::chrono::milliseconds(200));
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "state") {
            std::cout << OlaStateText(output.State(), universe) << std::endl;
            continue;
        }
        DmxLevels levels;
        levels.fill(static_cast<std::uint8_t>(std::stoi(line)));
        output.Send(levels);
    }
    return 0;
}
