/*
 * Starts programs as child processes and talks to the emulator over a pair of pipes. The
 * constructor spawns the emulator and takes the bus directory from its first line; after that each
 * Command writes one line and reads one back, which keeps answers matched to commands. The
 * destructor closes the pipes and waits for the process.
 */
#include "EmulatorProgram.h"

#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The pointers borrow the strings' storage, so the vector must stay unchanged until the spawn is
// done; the closing null ends the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::vector<std::string> ClientEnvironment(const std::string& dir) {
    std::vector<std::string> variables;
    // An inherited UMOCKDEV_DIR is dropped, so the new value has no rival.
    for (char** variable = environ; *variable; ++variable)
        if (std::string(*variable).rfind("UMOCKDEV_DIR=", 0) != 0)
            variables.push_back(*variable);
    if (!dir.empty())
        variables.push_back("UMOCKDEV_DIR=" + dir);
    return variables;
}

pid_t StartProgram(std::vector<std::string> argv, std::vector<std::string> env, int* input,
                   int* output, bool joinErrors) {
    bool piped = input && output;
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    if (piped && (pipe(in) != 0 || pipe(out) != 0))
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (piped) {
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        if (joinErrors)
            posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        // Without this the child would hold the write end of its own input and never see it close.
        for (int fd : {in[0], in[1], out[0], out[1]})
            posix_spawn_file_actions_addclose(&actions, fd);
    }
    pid_t pid = -1;
    std::vector<char*> args = Pointers(argv), variables = Pointers(env);
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), variables.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (piped) {
        close(in[0]);
        // While the parent kept this end open, reading the output would not end when the child
        // exits.
        close(out[1]);
        *input = in[1];
        *output = out[0];
    }
    return pid;
}

int WaitProgram(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    // Exit status 2 gives 2, while SIGTERM, signal 15, gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

EmulatorProgram::EmulatorProgram(const std::string& program) {
    m_pid = StartProgram({program}, ClientEnvironment(""), &m_input, &m_outputFd);
    m_output = m_pid > 0 ? fdopen(m_outputFd, "r") : nullptr;
    // Read before any command, or this line would be taken for the first answer.
    std::string first = ReadLine();
    if (first.rfind("UMOCKDEV_DIR=", 0) == 0)
        m_directory = first.substr(13);
}

EmulatorProgram::~EmulatorProgram() {
    // The emulator serves until its input ends, so this must come before the wait.
    close(m_input);
    if (m_output)
        std::fclose(m_output);
    WaitProgram(m_pid);
}

std::string EmulatorProgram::Command(const std::string& line) {
    std::string text = line + "\n";
    if (write(m_input, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return "cannot write";
    return ReadLine();
}

int EmulatorProgram::Count(const std::string& command) {
    std::string answer = Command("count " + command);
    // "ok 12" gives 12; an error line or an empty answer gives -1.
    return answer.rfind("ok ", 0) == 0 ? std::stoi(answer.substr(3)) : -1;
}

std::string EmulatorProgram::ReadLine() {
    char line[4096];
    if (!m_output || !std::fgets(line, sizeof line, m_output))
        return "";
    std::string text = line;
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}
