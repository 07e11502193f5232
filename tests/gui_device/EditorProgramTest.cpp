// The editor as a user starts it: the real rv860ze-editor program against
// the rv860ze-emulator program, each in a process of its own, on this
// test's X display.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// This process's environment (already under the preload library, with
// DISPLAY) with UMOCKDEV_DIR set to dir, or without it when dir is empty.
std::vector<std::string> Environment(const std::string& dir) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        if (std::string(*variable).rfind("UMOCKDEV_DIR=", 0) != 0)
            variables.push_back(*variable);
    if (!dir.empty())
        variables.push_back("UMOCKDEV_DIR=" + dir);
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts program; with input and output it talks over pipes on its standard
// input and output. -1 when it cannot start.
pid_t Start(const char* program, std::vector<std::string> env, int* input = nullptr,
            int* output = nullptr) {
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    if (input && (pipe(in) != 0 || pipe(out) != 0))
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input) {
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1]})
            posix_spawn_file_actions_addclose(&actions, fd);
    }
    std::vector<std::string> argv = {program};
    std::vector<char*> args = Pointers(argv), variables = Pointers(env);
    pid_t pid = -1;
    if (posix_spawn(&pid, program, &actions, nullptr, args.data(), variables.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (input) {
        close(in[0]);
        close(out[1]);
        *input = in[1];
        *output = out[0];
    }
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// rv860ze-emulator, stopped by closing its input.
class EmulatorProgram {
public:
    EmulatorProgram() {
        m_pid = Start(RV860ZE_EMULATOR, Environment(""), &m_input, &m_outputFd);
        m_output = fdopen(m_outputFd, "r");
        std::string first = ReadLine();
        if (first.rfind("UMOCKDEV_DIR=", 0) == 0)
            m_directory = first.substr(13);
    }
    ~EmulatorProgram() {
        close(m_input);
        if (m_output)
            std::fclose(m_output);
        Wait(m_pid);
    }
    const std::string& Directory() const { return m_directory; }
    std::string Command(const std::string& line) {
        std::string text = line + "\n";
        if (write(m_input, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            return "cannot write";
        return ReadLine();
    }
    // The "count" answer as a number, -1 when there is none.
    int Count(const std::string& command) {
        std::string answer = Command("count " + command);
        return answer.rfind("ok ", 0) == 0 ? std::stoi(answer.substr(3)) : -1;
    }

private:
    std::string ReadLine() {
        char line[4096];
        if (!m_output || !std::fgets(line, sizeof line, m_output))
            return "";
        std::string text = line;
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    pid_t m_pid = -1;
    int m_input = -1;
    int m_outputFd = -1;
    std::FILE* m_output = nullptr;
    std::string m_directory;
};

bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds patience) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return done();
}

// Connecting, identifying, then live DMX at 25 exchanges a second.
TEST(EditorProgramTest, TheEditorConnectsToTheEmulatorAndExchangesDmx) {
    EmulatorProgram emulator;
    ASSERT_FALSE(emulator.Directory().empty());
    ASSERT_EQ(emulator.Command("levels 100"), "ok");
    pid_t editor = Start(RV860ZE_EDITOR, Environment(emulator.Directory()));
    ASSERT_GT(editor, 0);

    EXPECT_TRUE(Eventually([&] { return emulator.Count("0x300") > 0; }, std::chrono::seconds(8)));
    EXPECT_EQ(emulator.Count("2"), 1);
    int before = emulator.Count("0x300");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_GE(emulator.Count("0x300") - before, 15);

    // Clients go before the emulator does.
    kill(editor, SIGTERM);
    EXPECT_EQ(Wait(editor), 128 + SIGTERM);
}

} // namespace
