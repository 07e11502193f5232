// Running the programs as a user does, each in a process of its own, against
// the rv860ze-emulator program: starting them with the emulator's bus in
// their environment, talking to them over pipes, and waiting for them.
#pragma once

#include <cstdio>
#include <string>
#include <sys/types.h>
#include <vector>

// This process's environment (already under the preload library, with the
// display) with UMOCKDEV_DIR set to dir, or without it when dir is empty.
std::vector<std::string> ClientEnvironment(const std::string& dir);

// Starts argv[0]. With input and output, its standard input and output (and
// error, when joinErrors) are pipes that the caller gets. -1 when it cannot
// start.
pid_t StartProgram(std::vector<std::string> argv, std::vector<std::string> env,
                   int* input = nullptr, int* output = nullptr, bool joinErrors = false);

// The exit status, or 128 + the signal that ended it; -1 without a process.
int WaitProgram(pid_t pid);

// rv860ze-emulator with a controller plugged in, stopped by closing its input.
class EmulatorProgram {
public:
    explicit EmulatorProgram(const std::string& program);
    ~EmulatorProgram();
    EmulatorProgram(const EmulatorProgram&) = delete;
    EmulatorProgram& operator=(const EmulatorProgram&) = delete;

    // Where clients find the emulator's bus; empty when it did not start.
    const std::string& Directory() const { return m_directory; }
    // One command line and its one-line answer.
    std::string Command(const std::string& line);
    // The "count" answer as a number, -1 when there is none.
    int Count(const std::string& command);

private:
    std::string ReadLine();

    pid_t m_pid = -1;
    int m_input = -1;
    int m_outputFd = -1;
    std::FILE* m_output = nullptr;
    std::string m_directory;
};
