// rv860ze-tool's device commands as a user runs them: the real tool program
// against the emulator program, each in a process of its own.

#include "SettingsFile.h"
#include "Show.h"
#include "ShowImage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The environment of a program that should find the emulator's bus: this
// process's own (it already runs under the preload library) with UMOCKDEV_DIR.
std::vector<std::string> ClientEnvironment(const std::string& umockdevDir) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        if (std::string(*variable).rfind("UMOCKDEV_DIR=", 0) != 0)
            variables.push_back(*variable);
    if (!umockdevDir.empty())
        variables.push_back("UMOCKDEV_DIR=" + umockdevDir);
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts program with its standard input and output (and error, when
// joinErrors) on pipes that the caller gets; -1 when it cannot start.
pid_t Start(std::vector<std::string> argv, std::vector<std::string> env, int& input, int& output,
            bool joinErrors) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (joinErrors)
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    pid_t pid = -1;
    std::vector<char*> args = Pointers(argv), variables = Pointers(env);
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), variables.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    input = in[1];
    output = out[0];
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct ToolResult {
    int status;
    std::string output; // standard output and error
};

ToolResult RunTool(std::vector<std::string> args, const std::string& umockdevDir) {
    args.insert(args.begin(), RV860ZE_TOOL);
    int input = -1, output = -1;
    pid_t pid = Start(args, ClientEnvironment(umockdevDir), input, output, true);
    close(input);
    ToolResult result{-1, ""};
    char buffer[1024];
    for (ssize_t got; (got = read(output, buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<std::size_t>(got));
    close(output);
    result.status = Wait(pid);
    return result;
}

// rv860ze-emulator, stopped by closing its input when the test ends.
class EmulatorProgram {
public:
    EmulatorProgram() {
        m_pid = Start({RV860ZE_EMULATOR}, ClientEnvironment(""), m_input, m_outputFd, false);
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

class ToolDeviceTest : public ::testing::Test {
protected:
    fs::path dir;
    EmulatorProgram emulator;

    void SetUp() override {
        char pattern[] = "/tmp/rv860ze-tool-device.XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
        ASSERT_FALSE(emulator.Directory().empty());
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const char* name) const { return (dir / name).string(); }
    ToolResult Tool(std::vector<std::string> args) { return RunTool(args, emulator.Directory()); }
    std::unique_ptr<ShowImage> Read(const std::string& path) {
        auto image = std::make_unique<ShowImage>();
        std::string error;
        EXPECT_TRUE(ReadSettingsFile(path, *image, error)) << error;
        return image;
    }
    std::unique_ptr<ShowImage> ControllerMemory() {
        EXPECT_EQ(emulator.Command("save " + Path("memory.rvz")), "ok");
        return Read(Path("memory.rvz"));
    }
    void Write(const std::string& path, const ShowImage& image) {
        std::string error;
        ASSERT_TRUE(WriteSettingsFile(path, image, error)) << error;
    }
};

DmxLevels Levels(int seed) {
    DmxLevels levels;
    for (int i = 0; i < kChannelCount; ++i)
        levels[i] = static_cast<std::uint8_t>(i * seed);
    return levels;
}

// 30 cuelists of steps, slots in a row: 29 single steps and the rest in cuelist 1.
std::unique_ptr<ShowImage> ShowWithSteps(int steps) {
    auto show = std::make_unique<Show>();
    for (int c = 1; c < kCueListCount; ++c)
        show->m_cueLists[c].PutStep(0, 1000, 2000, Levels(c));
    for (int k = 0; k < steps - (kCueListCount - 1); ++k)
        show->m_cueLists[0].PutStep(k, 100, kStopTime, Levels(k + 3));
    auto image = std::make_unique<ShowImage>();
    EXPECT_TRUE(BuildImage(*show, image->data()));
    return image;
}

TEST_F(ToolDeviceTest, ExportThenImportGivesTheSameBytes) {
    ToolResult info = Tool({"device", "info"});
    EXPECT_EQ(info.status, 0) << info.output;
    EXPECT_EQ(info.output, "image base 0x00020000\nversion RV860ZE emulator 1.0\n");

    auto show = ShowWithSteps(60);
    Write(Path("show.rvz"), *show);
    ToolResult exported = Tool({"device", "export", Path("show.rvz")});
    ASSERT_EQ(exported.status, 0) << exported.output;
    EXPECT_EQ(*ControllerMemory(), *show);

    ToolResult imported = Tool({"device", "import", "-o", Path("back.rvz")});
    ASSERT_EQ(imported.status, 0) << imported.output;
    EXPECT_EQ(*Read(Path("back.rvz")), *show);
}

// A file that another program wrote: 125 steps with a 16-bit table on top,
// which leaves room for 122 only.
TEST_F(ToolDeviceTest, ShowOverTheStepLimitIsRefusedBeforeAnythingIsSent) {
    auto image = ShowWithSteps(125);
    (*image)[0xFF11] = 1;
    (*image)[0xF600] = 1;
    Write(Path("big.rvz"), *image);
    ToolResult exported = Tool({"device", "export", Path("big.rvz")});
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(exported.output, "rv860ze-tool: Total Maximum number of steps is 123\n");
    auto memory = ControllerMemory();
    EXPECT_EQ(std::count(memory->begin(), memory->end(), 0xFF), kImageSize);
}

TEST_F(ToolDeviceTest, FailuresExitWithOne) {
    EXPECT_EQ(emulator.Command("block-fault 200 wrong-command"), "ok");
    ToolResult imported = Tool({"device", "import", "-o", Path("back.rvz")});
    EXPECT_EQ(imported.status, 1);
    EXPECT_FALSE(fs::exists(Path("back.rvz")));

    EXPECT_EQ(emulator.Command("unplug"), "ok");
    ToolResult info = Tool({"device", "info"});
    EXPECT_EQ(info.status, 1);
    EXPECT_EQ(info.output, "rv860ze-tool: no controller found\n");
    EXPECT_EQ(Tool({"device", "import", Path("x.rvz")}).status, 2);
}

} // namespace
