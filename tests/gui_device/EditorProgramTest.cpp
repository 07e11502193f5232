// The editor as a user starts it: the real rv860ze-editor program against
// the rv860ze-emulator program, each in a process of its own, on this
// test's X display.

#include "EmulatorProgram.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds patience) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return done();
}

// Connecting, identifying, then live DMX at 25 exchanges a second.
TEST(EditorProgramTest, TheEditorConnectsToTheEmulatorAndExchangesDmx) {
    EmulatorProgram emulator{RV860ZE_EMULATOR};
    ASSERT_FALSE(emulator.Directory().empty());
    ASSERT_EQ(emulator.Command("levels 100"), "ok");
    pid_t editor = StartProgram({RV860ZE_EDITOR}, ClientEnvironment(emulator.Directory()));
    ASSERT_GT(editor, 0);

    EXPECT_TRUE(Eventually([&] { return emulator.Count("0x300") > 0; }, std::chrono::seconds(8)));
    EXPECT_EQ(emulator.Count("2"), 1);
    int before = emulator.Count("0x300");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_GE(emulator.Count("0x300") - before, 15);

    // Clients go before the emulator does.
    kill(editor, SIGTERM);
    EXPECT_EQ(WaitProgram(editor), 128 + SIGTERM);
}

} // namespace
