// rv860ze-tool's device commands as a user runs them: the real tool program
// against the emulator program, each in a process of its own.

#include "EmulatorProgram.h"
#include "SettingsFile.h"
#include "Show.h"
#include "ShowImage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ToolResult {
    int status;
    std::string output; // standard output and error
};

ToolResult RunTool(std::vector<std::string> args, const std::string& umockdevDir) {
    // The program's own path goes first, as the arguments of a new process expect.
    args.insert(args.begin(), RV860ZE_TOOL);
    int input = -1, output = -1;
    pid_t pid = StartProgram(args, ClientEnvironment(umockdevDir), &input, &output, true);
    // Closing the input at once gives the tool an end of file instead of a wait for input.
    close(input);
    ToolResult result{-1, ""};
    char buffer[1024];
    // The output is read to its end before waiting for the exit. A tool that filled the pipe would
    // otherwise block, and the wait would never return.
    for (ssize_t got; (got = read(output, buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<std::size_t>(got));
    close(output);
    result.status = WaitProgram(pid);
    return result;
}

class ToolDeviceTest : public ::testing::Test {
protected:
    fs::path dir;
    EmulatorProgram emulator{RV860ZE_EMULATOR};

    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be an array that can be
        // changed.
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
    // Has the emulator save its memory to a file itself, so the result does not depend on the tool
    // under test.
    std::unique_ptr<ShowImage> ControllerMemory() {
        EXPECT_EQ(emulator.Command("save " + Path("memory.rvz")), "ok");
        return Read(Path("memory.rvz"));
    }
    void Write(const std::string& path, const ShowImage& image) {
        std::string error;
        ASSERT_TRUE(WriteSettingsFile(path, image, error)) << error;
    }
};

// The seed makes the steps differ. Values wrap at 256: channel index 100 with seed 3 gives 300 -
// 256 = 44.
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
    // Cuelist 1 gets what the other 29 leave over: 31 steps of 60, or 96 of 125.
    for (int k = 0; k < steps - (kCueListCount - 1); ++k)
        show->m_cueLists[0].PutStep(k, 100, kStopTime, Levels(k + 3));
    auto image = std::make_unique<ShowImage>();
    // Building is expected to succeed for 125 steps as well, so the refusal tested below has to
    // come from the export.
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
    // Checked against the emulator's memory directly, since an error made the same way in both
    // directions would not show in the file that comes back.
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
    // Every byte still being 0xFF shows that the refusal came before the first block.
    EXPECT_EQ(std::count(memory->begin(), memory->end(), 0xFF), kImageSize);
}

TEST_F(ToolDeviceTest, FailuresExitWithOne) {
    EXPECT_EQ(emulator.Command("block-fault 200 wrong-command"), "ok");
    ToolResult imported = Tool({"device", "import", "-o", Path("back.rvz")});
    EXPECT_EQ(imported.status, 1);
    // A transfer that breaks off must not leave a partly filled file behind.
    EXPECT_FALSE(fs::exists(Path("back.rvz")));

    EXPECT_EQ(emulator.Command("unplug"), "ok");
    ToolResult info = Tool({"device", "info"});
    EXPECT_EQ(info.status, 1);
    EXPECT_EQ(info.output, "rv860ze-tool: no controller found\n");
    // Import without -o is a mistake in the command line, which exits with 2 and not with the 1 of
    // a failed device.
    EXPECT_EQ(Tool({"device", "import", Path("x.rvz")}).status, 2);
}

} // namespace
