// rv860ze-emulator: an emulated controller for other programs to talk to.
//
//   rv860ze-emulator [--image-base N] [--memory SHOW.rvz]
//
// Prints "UMOCKDEV_DIR=<dir>" as its first line; a program started with that
// variable and LD_PRELOAD=libumockdev-preload.so.0 finds the controller on
// its USB bus. Serves until its standard input closes or it is told to stop
// by a signal, and takes these commands on standard input, one a line,
// answering each with "ok" or "error: <reason>":
//
//   plug | unplug
//   levels V               every output level to V (0..255)
//   level CH V             output level of channel CH (1..512) to V
//   fault NAME             none, no-answer, wrong-command, short-reply, length-mismatch,
//                          unplug, late-reply
//   block-fault K NAME     the fault for image block K (0..255) only
//   refuse-vendor-request on|off
//   save FILE              the show memory into FILE
//   count COMMAND          "ok N": how many requests of COMMAND (e.g. 0x300) arrived
//
// Stop every client first: a client whose emulator vanishes is aborted.

#include "ControllerEmulator.h"
#include "SettingsFile.h"
#include "UmockdevPreload.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

struct Options {
    std::uint32_t imageBase = ControllerEmulator::kDefaultImageBase;
    std::string memory;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc)
            return false;
        if (arg == "--image-base")
            options.imageBase = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 0));
        else if (arg == "--memory")
            options.memory = argv[++i];
        else
            return false;
    }
    return true;
}

bool ParseFault(const std::string& name, EmulatedFault& fault) {
    static const std::map<std::string, EmulatedFault> faults = {
        {"none", EmulatedFault::None},
        {"no-answer", EmulatedFault::NoAnswer},
        {"wrong-command", EmulatedFault::WrongCommand},
        {"short-reply", EmulatedFault::ShortReply},
        {"length-mismatch", EmulatedFault::LengthMismatch},
        {"unplug", EmulatedFault::Unplug},
        {"late-reply", EmulatedFault::LateReply},
    };
    auto found = faults.find(name);
    if (found == faults.end())
        return false;
    fault = found->second;
    return true;
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

std::string Save(ControllerEmulator& emulator, const std::string& path) {
    auto image = std::make_unique<ShowImage>();
    emulator.Access([&](ControllerModel& m) { *image = m.Memory(); });
    std::string error;
    return WriteSettingsFile(path, *image, error) ? "ok" : "error: " + error;
}

std::string SetLevels(ControllerEmulator& emulator, int first, int last, int level) {
    if (!InRange(level, 0, 255))
        return "error: a level is 0..255";
    emulator.Access([&](ControllerModel& m) {
        for (int channel = first; channel <= last; ++channel)
            m.OutputLevels()[channel - 1] = static_cast<std::uint8_t>(level);
    });
    return "ok";
}

std::string SetFault(ControllerEmulator& emulator, std::istringstream& words, bool perBlock) {
    int block = 0;
    std::string name;
    EmulatedFault fault;
    if (perBlock && !(words >> block && InRange(block, 0, 255)))
        return "error: a block is 0..255";
    if (!(words >> name) || !ParseFault(name, fault))
        return "error: unknown fault";
    emulator.Access([&](ControllerModel& m) {
        if (perBlock)
            m.SetBlockFault(block, fault);
        else
            m.SetFault(fault);
    });
    return "ok";
}

std::string Count(ControllerEmulator& emulator, const std::string& command) {
    auto word = static_cast<std::uint16_t>(std::strtoul(command.c_str(), nullptr, 0));
    int count = emulator.Access([&](ControllerModel& m) { return m.CommandCount(word); });
    return "ok " + std::to_string(count);
}

std::string Run(ControllerEmulator& emulator, const std::string& line) {
    std::istringstream words(line);
    std::string command, text;
    int a = -1, b = -1;
    words >> command;
    if (command == "plug" || command == "unplug") {
        command == "plug" ? emulator.Plug() : emulator.Unplug();
        return "ok";
    }
    if (command == "levels" && words >> a)
        return SetLevels(emulator, 1, kChannelCount, a);
    if (command == "level" && words >> a >> b)
        return InRange(a, 1, kChannelCount) ? SetLevels(emulator, a, a, b)
                                            : "error: a channel is 1..512";
    if (command == "fault" || command == "block-fault")
        return SetFault(emulator, words, command == "block-fault");
    if (command == "refuse-vendor-request" && words >> text && (text == "on" || text == "off")) {
        emulator.Access([&](ControllerModel& m) { m.RefuseVendorRequest(text == "on"); });
        return "ok";
    }
    if (command == "save" && words >> text)
        return Save(emulator, text);
    if (command == "count" && words >> text)
        return Count(emulator, text);
    return "error: unknown command '" + line + "'";
}

// Splits what arrived on standard input into lines; false at its end.
bool ReadCommands(ControllerEmulator& emulator, std::string& pending) {
    char buffer[4096];
    ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0)
        return false;
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (!line.empty())
            std::cout << Run(emulator, line) << std::endl;
    }
    return true;
}

void Serve(ControllerEmulator& emulator, int signals) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals, POLLIN, 0}};
    std::string pending;
    while (poll(fds, 2, -1) >= 0 || errno == EINTR) {
        if (fds[1].revents)
            return;
        if (fds[0].revents && !ReadCommands(emulator, pending))
            return;
    }
}

} // namespace

int main(int argc, char** argv) {
    RunUnderUmockdevPreload(argv);
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: rv860ze-emulator [--image-base N] [--memory SHOW.rvz]\n";
        return 2;
    }
    auto memory = std::make_unique<ShowImage>();
    memory->fill(0xFF);
    std::string error;
    if (!options.memory.empty() && !ReadSettingsFile(options.memory, *memory, error)) {
        std::cerr << "rv860ze-emulator: " << error << "\n";
        return 1;
    }
    // Blocked before umockdev starts its threads, so only the signalfd sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&stopSignals, signal);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    int signals = signalfd(-1, &stopSignals, SFD_CLOEXEC);

    ControllerEmulator emulator(options.imageBase);
    emulator.Access([&](ControllerModel& m) { m.Memory() = *memory; });
    std::cout << "UMOCKDEV_DIR=" << emulator.Directory() << std::endl;
    Serve(emulator, signals);
    close(signals);
    return 0;
}
