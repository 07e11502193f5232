// The input source's threading against a scripted link: frames reach the
// caller in order, a lost or refused connection is tried again, and nothing
// the caller calls waits for a link that hangs.

#include "OlaInput.h"

#include <condition_variable>
#include <deque>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;

// Shared by the test's thread and the thread the input calls the link on, so the mutex guards the
// fields once an input runs. Both sides wait on the one condition variable, each for its own
// condition, which is why changes notify all. Each test declares the script before the input, so
// it outlives the link that refers to it.
struct LinkScript {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<bool> connectResults; // true once these run out
    std::deque<DmxLevels> frames;    // an all-zero frame stands for olad going away
    bool hangInConnect = false;      // until Wake
    bool woken = false;
    int connects = 0;

    void Push(const DmxLevels& frame) {
        std::lock_guard<std::mutex> lock(mutex);
        frames.push_back(frame);
        changed.notify_all();
    }

    // The count is the total since the script began, not new attempts. Connect counts on entry, so
    // a true result says the attempt has begun, not how it ended.
    bool WaitForConnects(int count) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return connects >= count; });
    }
};

class ScriptedLink : public OlaInputLink {
public:
    explicit ScriptedLink(LinkScript& script) : m_script(script) {}

    bool Connect(unsigned) override {
        std::unique_lock<std::mutex> lock(m_script.mutex);
        ++m_script.connects;
        m_script.changed.notify_all();
        // The wait has no timeout: only Wake ends it, and the attempt then counts as refused. The
        // flag stays set here, so a test can still read it afterwards.
        if (m_script.hangInConnect) {
            m_script.changed.wait(lock, [&] { return m_script.woken; });
            return false;
        }
        if (m_script.connectResults.empty())
            return true;
        bool result = m_script.connectResults.front();
        m_script.connectResults.pop_front();
        return result;
    }

    ReceiveResult Receive(std::chrono::milliseconds timeout, DmxLevels& levels,
                          int& channels) override {
        std::unique_lock<std::mutex> lock(m_script.mutex);
        // A wake with no frame queued ends the wait early and is used up by the exchange; left
        // set, it would make later calls return at once. A queued frame is tested first and leaves
        // the flag alone.
        if (!m_script.changed.wait_for(
                lock, timeout,
                [&] { return !m_script.frames.empty() || std::exchange(m_script.woken, false); }) ||
            m_script.frames.empty())
            return ReceiveResult::Quiet;
        levels = m_script.frames.front();
        m_script.frames.pop_front();
        // The zero frame is already off the queue, so one push causes one loss.
        if (levels == DmxLevels{})
            return ReceiveResult::Lost;
        channels = kChannelCount;
        return ReceiveResult::Frame;
    }

    void Wake() override {
        std::lock_guard<std::mutex> lock(m_script.mutex);
        m_script.woken = true;
        m_script.changed.notify_all();
    }

private:
    LinkScript& m_script;
};

// Level 0 would give the frame that Receive turns into a loss.
DmxLevels Frame(std::uint8_t level) {
    DmxLevels levels;
    levels.fill(level);
    return levels;
}

TEST(OlaInputTest, FramesReachTheCallerInOrderAndTheNewestStays) {
    LinkScript script;
    OlaInput input(std::make_unique<ScriptedLink>(script), 1, 10ms);
    for (std::uint8_t level : {10, 20, 30}) {
        // Read before the push: read after it, the number might already include the new frame, and
        // the wait would be for one that never comes.
        std::uint64_t before = input.Latest().sequence;
        script.Push(Frame(level));
        InputFrame frame;
        ASSERT_TRUE(input.WaitForFrame(before, 10s, frame));
        EXPECT_EQ(frame.sequence, before + 1u);
        EXPECT_EQ(frame.levels, Frame(level));
        EXPECT_EQ(frame.channels, kChannelCount);
    }
    EXPECT_EQ(input.State(), InputState::Listening);
    EXPECT_EQ(input.Latest().levels, Frame(30));
    InputFrame none;
    // Three frames have brought the sequence to 3, so nothing newer can arrive and the wait runs
    // out.
    EXPECT_FALSE(input.WaitForFrame(3, 50ms, none));
}

TEST(OlaInputTest, ALostOrRefusedConnectionIsTriedAgainAndTheLastFrameStays) {
    LinkScript script;
    // Attempt 1 succeeds, 2 and 3 are refused, and 4 finds the list empty and succeeds.
    script.connectResults = {true, false, false};
    OlaInput input(std::make_unique<ScriptedLink>(script), 1, 10ms);
    script.Push(Frame(40));
    InputFrame frame;
    ASSERT_TRUE(input.WaitForFrame(0, 10s, frame));
    script.Push(DmxLevels{}); // olad goes; two attempts find none, the third one
    ASSERT_TRUE(script.WaitForConnects(4));
    EXPECT_EQ(input.Latest().levels, Frame(40));
    script.Push(Frame(50));
    // The loss took no sequence number of its own, so the frame after reconnecting is the first
    // one newer than 1.
    ASSERT_TRUE(input.WaitForFrame(1, 10s, frame));
    EXPECT_EQ(frame.levels, Frame(50));
    EXPECT_EQ(input.State(), InputState::Listening);
}

// A link that hangs (olad stopped with SIGSTOP) holds up neither the
// caller's questions nor the input's end, which wakes it.
TEST(OlaInputTest, NothingTheCallerCallsWaitsForAHangingLink) {
    LinkScript script;
    script.hangInConnect = true;
    {
        // The input is destroyed at the end of this block while Connect still blocks.
        OlaInput input(std::make_unique<ScriptedLink>(script), 1);
        ASSERT_TRUE(script.WaitForConnects(1));
        EXPECT_EQ(input.State(), InputState::Connecting);
        EXPECT_EQ(input.Latest().sequence, 0u);
    }
    EXPECT_TRUE(script.woken);
}

TEST(OlaInputTest, WithoutTheModuleTheInputIsUnavailable) {
    OlaInput input(nullptr, 1);
    EXPECT_EQ(input.State(), InputState::Unavailable);
    EXPECT_EQ(input.Latest().sequence, 0u);
}

TEST(OlaInputTest, StateTextSaysWhenFramesStopComing) {
    InputFrame latest;
    latest.sequence = 5;
    // 2.9 s is just under the limit and 3 s exactly is already over it, so the first two cases fix
    // the boundary.
    auto now = latest.arrival + 2900ms;
    struct Case {
        InputState state;
        InputFrame::Clock::time_point now;
        const char* text;
    } cases[] = {
        {InputState::Listening, now, "OLA input: universe 2"},
        {InputState::Listening, latest.arrival + 3s, "OLA input: no data for 3 s"},
        {InputState::NotRunning, now, "OLA input: not running"},
        {InputState::Connecting, now, "OLA input: connecting"},
        {InputState::Unavailable, now, "OLA input: not installed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OlaInputStateText(c.state, 2, latest, c.now), c.text);
}

} // namespace
