// The device session's state machine against a scripted controller, tick by
// tick on the test's thread: the reconnect countdown, connecting, live DMX
// and its failures, and the show transfers with progress and Cancel. One
// test runs the worker thread itself.

#include "DeviceSession.h"

#include "ScriptedUsb.h"
#include "ThreadAllocations.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>

namespace {

using Clock = DeviceSession::Clock;
using std::chrono::milliseconds;

// InfoPayload announces this address and Controller subtracts it from the address in each block
// request, so both must use the same value.
constexpr std::uint32_t kBase = 0x00120000;
constexpr int kFirstAttemptTick = 25; // 1000 ms of 40 ms ticks
constexpr int kRetryTicks = 125;      // 5000 ms

// Builds the 192-byte device information with the image base at offset 24, low byte first:
// 0x00120000 becomes 00 00 12 00 in bytes 24 to 27.
Bytes InfoPayload() {
    Bytes payload(192, 0);
    for (int i = 0; i < 4; ++i)
        payload[24 + i] = static_cast<std::uint8_t>(kBase >> (8 * i));
    return payload;
}

// Answers as a controller with show memory and live output would.
struct Controller {
    Bytes memory = Bytes(kImageSize, 0xFF);
    DmxLevels output{};
    // How many of the levels in output a DMX reply carries; lowering it makes the reply short.
    int liveCount = kChannelCount;

    // Block requests hold their address in bytes 4 to 7, behind the length and command words.
    // Address 0x00120100 less kBase gives offset 256 in memory.
    std::optional<Bytes> operator()(const Bytes& request) {
        std::uint16_t command = CommandOf(request);
        std::size_t offset = 0;
        // A bare command is only 4 bytes long and has no address to decode. A 0x300 request is
        // long enough, but these bytes are levels there and its case does not use the offset.
        if (request.size() >= 8) {
            std::uint32_t address = request[4] | request[5] << 8 | request[6] << 16 |
                                    static_cast<std::uint32_t>(request[7]) << 24;
            offset = address - kBase;
        }
        switch (command) {
        case 2:
            return Reply(2, InfoPayload());
        case 5:
            // The data starts at byte 8, after the 4-byte header and the 4-byte address.
            std::copy(request.begin() + 8, request.end(), memory.begin() + offset);
            return Reply(5);
        case 6: {
            // A block reply repeats the address it was asked for and then brings 256 bytes, 260
            // bytes of payload in all.
            Bytes payload(request.begin() + 4, request.begin() + 8);
            payload.insert(payload.end(), memory.begin() + offset, memory.begin() + offset + 256);
            return Reply(6, payload);
        }
        case 0x200:
        case 0x300:
            // Both DMX commands answer with output and never with the levels just received, so a
            // test decides by itself what counts as live.
            return Reply(command, Bytes(output.begin(), output.begin() + liveCount));
        default:
            return Reply(command);
        }
    }
};

// The session refers to usb and its callback fills reports, so it is declared last: it is built
// after them and destroyed before them.
class DeviceSessionTest : public ::testing::Test {
protected:
    ScriptedUsb usb;
    Controller controller;
    std::vector<SessionReport> reports;
    DeviceSession session{usb, [this](const SessionReport& r) { reports.push_back(r); }};

    void SetUp() override {
        usb.answer = [this](const Bytes& request) { return controller(request); };
    }

    // Ticks until the session reports something; the tick count, or 0.
    int TicksUntilReport(int limit = 400) {
        // Growth is measured from the present size, so earlier reports need not be cleared. Ticks
        // count from 1, which leaves 0 free to mean that nothing came within the limit.
        std::size_t before = reports.size();
        for (int tick = 1; tick <= limit; ++tick) {
            session.Tick();
            if (reports.size() > before)
                return tick;
        }
        return 0;
    }

    // Works on a fresh session only, since it insists on the first attempt at tick 25. The records
    // are cleared afterwards so that a test sees just its own requests and reports; usb.controls
    // keeps the transfers made while connecting.
    void Connect() {
        ASSERT_EQ(TicksUntilReport(), kFirstAttemptTick);
        ASSERT_EQ(reports.back().event, SessionEvent::Connected);
        reports.clear();
        usb.requests.clear();
    }

    std::vector<std::uint16_t> Commands() const {
        std::vector<std::uint16_t> commands;
        for (const Bytes& request : usb.requests)
            commands.push_back(CommandOf(request));
        return commands;
    }

    int ProgressReports() const {
        return static_cast<int>(std::count_if(reports.begin(), reports.end(), [](const auto& r) {
            return r.event == SessionEvent::Progress;
        }));
    }
};

// NextTick takes the time of the last slot and the present time, and the period is 40 ms.
TEST_F(DeviceSessionTest, TicksFollowASteadyGridThatStartsOverWhenLate) {
    Clock::time_point start{milliseconds(1000)};
    // On time or a little late: the next slot is one period after the last.
    EXPECT_EQ(DeviceSession::NextTick(start, start + milliseconds(3)), start + milliseconds(40));
    // At 39 ms the next slot still lies ahead, so the grid holds; at 40 ms it counts as missed and
    // the grid starts over.
    EXPECT_EQ(DeviceSession::NextTick(start, start + milliseconds(39)), start + milliseconds(40));
    // A slot missed altogether: one period from now, no burst to catch up.
    EXPECT_EQ(DeviceSession::NextTick(start, start + milliseconds(40)), start + milliseconds(80));
    // Two seconds late spans 50 periods, yet just one tick is planned, 40 ms from now.
    EXPECT_EQ(DeviceSession::NextTick(start, start + milliseconds(2000)),
              start + milliseconds(2040));
}

// A stop asked for while the controller is being connected leaves the rest
// of the attempt unsent: each request could wait out a time-out first.
TEST_F(DeviceSessionTest, StopDuringAConnectionAttemptSendsNothingMore) {
    // The scripted device calls this handler from inside the write of command 2, so the stop
    // arrives in the middle of the attempt. The request is still answered properly, so that only
    // the stop can end it.
    usb.answer = [this](const Bytes& request) {
        if (CommandOf(request) == 2)
            session.RequestStop();
        return controller(request);
    };
    // The limit is exactly the tick of the first attempt. A result of 0 means that the stopped
    // attempt was not reported as a failure either.
    EXPECT_EQ(TicksUntilReport(kFirstAttemptTick), 0);
    EXPECT_FALSE(session.IsConnected());
    // A full attempt makes two control transfers and also reads the DMX levels; here neither the
    // second transfer nor command 0x200 may follow.
    EXPECT_EQ(usb.controls.size(), 1u);
    EXPECT_EQ(Commands(), (std::vector<std::uint16_t>{2}));
}

TEST_F(DeviceSessionTest, ConnectsOnTheTwentyFifthTickInTheOrderTheControllerKnows) {
    // A level other than zero tells the values read at connection from the zeros that live starts
    // with.
    controller.output.fill(9);
    EXPECT_EQ(TicksUntilReport(), kFirstAttemptTick);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].event, SessionEvent::Connected);
    EXPECT_TRUE(session.IsConnected());
    // Vendor request, device information, vendor request again, a DMX read.
    ASSERT_EQ(usb.controls.size(), 2u);
    EXPECT_EQ(usb.controls[0].request, 1);
    EXPECT_EQ(usb.controls[1].request, 1);
    // Control transfers and bulk requests are recorded in separate lists, so these checks fix the
    // order within each list. The stop test above shows that just one control transfer comes
    // before command 2.
    EXPECT_EQ(Commands(), (std::vector<std::uint16_t>{2, 0x200}));
    // Grab may take the levels read at connection; the pane waits for an exchange.
    DmxLevels live{};
    int count = 0;
    // False means that no exchange has brought new levels yet; live and count are filled in all
    // the same.
    EXPECT_FALSE(session.TakeLiveLevels(live, count));
    EXPECT_EQ(count, kChannelCount);
    EXPECT_EQ(live[511], 9);
    // The first tick after connecting makes an exchange. Its levels are announced as new once, and
    // the second call finds them already taken.
    session.Tick();
    EXPECT_TRUE(session.TakeLiveLevels(live, count));
    EXPECT_FALSE(session.TakeLiveLevels(live, count));
}

// Every case must keep the same timetable whatever the reason for the failure: attempts at ticks
// 25, 150 and 275.
TEST_F(DeviceSessionTest, FailedAttemptsSayWhyAndComeEveryFiveSeconds) {
    struct Case {
        const char* name;
        // A plain function pointer, so that the last check of the loop can recognise a case by
        // comparing it.
        void (*setUp)(ScriptedUsb&);
        SessionEvent event;
    };
    const Case cases[] = {
        {"absent", [](ScriptedUsb& u) { u.openResult = UsbOpenResult::NoDevice; },
         SessionEvent::NotFound},
        {"refused", [](ScriptedUsb& u) { u.openResult = UsbOpenResult::AccessDenied; },
         SessionEvent::NoAccess},
        {"unclaimable", [](ScriptedUsb& u) { u.initializes = false; }, SessionEvent::NotFound},
        {"silent", [](ScriptedUsb& u) { u.controlFails = true; }, SessionEvent::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own device and session, hiding those of the fixture, so that its
        // countdown starts from the beginning.
        ScriptedUsb usb;
        std::vector<SessionReport> seen;
        DeviceSession session(usb, [&](const SessionReport& r) { seen.push_back(r); });
        // Changing the device after the session is built is early enough, because the first
        // attempt comes at tick 25.
        c.setUp(usb);
        std::vector<int> attempts;
        for (int tick = 1; tick <= kFirstAttemptTick + 2 * kRetryTicks; ++tick) {
            session.Tick();
            // Each report adds one entry, so the list holds the ticks at which attempts ended.
            if (seen.size() > attempts.size())
                attempts.push_back(tick);
        }
        EXPECT_EQ(attempts, (std::vector<int>{kFirstAttemptTick, kFirstAttemptTick + kRetryTicks,
                                              kFirstAttemptTick + 2 * kRetryTicks}));
        EXPECT_EQ(seen.back().event, c.event);
        EXPECT_FALSE(session.IsConnected());
        // The silent controller gets as far as a claimed interface, which has to be given back
        // when the attempt fails.
        EXPECT_EQ(usb.claims, 0);
        // The other three cases fail while opening, before anything could be sent. The silent one
        // is exempt from the check.
        EXPECT_TRUE(usb.requests.empty() || c.setUp == cases[3].setUp);
    }
}

// Highest takes precedence channel by channel, against the last reply.
TEST_F(DeviceSessionTest, SendsTheEditorLevelsMergedWithTheLiveOnesWhenMergeIsOn) {
    // Against own levels of 10 and 150, the live 200 wins on the first channel and loses with 20
    // on the second. Merged, 200 and 150 go out; unmerged, 10 and 150.
    controller.output[0] = 200;
    controller.output[1] = 20;
    Connect();
    DmxLevels own{};
    own[0] = 10;
    own[1] = 150;
    // Merging comes first, when only the read made at connection can have supplied the live
    // levels. The unmerged round then shows that the merged 200 has not replaced the editor's own
    // 10.
    for (bool merge : {true, false}) {
        SCOPED_TRACE(merge);
        session.SetOutgoingLevels(own, merge);
        session.Tick();
        const Bytes& sent = usb.requests.back();
        // Building the frame again from its own payload checks the length and command words
        // without repeating the levels.
        ASSERT_EQ(sent, Frame(0x300, Bytes(sent.begin() + 4, sent.end())));
        EXPECT_EQ(sent[4], merge ? 200 : 10);
        EXPECT_EQ(sent[5], 150);
    }
}

TEST_F(DeviceSessionTest, ShortReplyUpdatesOnlyTheLevelsItCarries) {
    Connect();
    DmxLevels live{};
    int count = 0;
    // A full reply of 50s is followed by 100 levels of 60 before anything is taken. Index 99 is
    // then the last one updated, and index 100 keeps its 50 from the reply before.
    controller.output.fill(50);
    session.Tick();
    controller.output.fill(60);
    controller.liveCount = 100;
    session.Tick();
    ASSERT_TRUE(session.TakeLiveLevels(live, count));
    EXPECT_EQ(count, 100);
    EXPECT_EQ(live[99], 60);
    EXPECT_EQ(live[100], 50);
}

// A garbled reply is passing; a failed pipe loses the controller, which is
// looked for again five seconds later.
TEST_F(DeviceSessionTest, ExchangeFailuresEitherPassOrLoseTheController) {
    struct Case {
        const char* name;
        std::optional<Bytes> reply;
        bool writesFail;
        bool lost;
    };
    // The first reply is well formed and only has the wrong command word. The last one has the
    // right word, 0x4300, but claims 9 bytes and brings 5, so the length alone makes it fail.
    const Case cases[] = {
        {"wrong command", Reply(0x301, {1}), false, false},
        {"write fails", Reply(0x300), true, true},
        {"no reply", std::nullopt, false, true},
        {"three bytes", Bytes{4, 0, 0}, false, true},
        {"length mismatch", Bytes{9, 0, 0, 0x43, 1}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        usb.answer = [this](const Bytes& request) { return controller(request); };
        usb.writesFail = false;
        // Only the first case finds the session unconnected, because each case that loses the
        // controller waits for it to come back before it ends.
        if (!session.IsConnected()) {
            ASSERT_GT(TicksUntilReport(), 0);
        }
        ASSERT_TRUE(session.IsConnected());
        // One good exchange of 1s, taken at once, leaves nothing new waiting. A later true from
        // TakeLiveLevels could only come from the failing exchange.
        controller.output.fill(1);
        session.Tick();
        DmxLevels live{};
        int count = 0;
        session.TakeLiveLevels(live, count);
        reports.clear();

        usb.answer = [&c](const Bytes&) { return c.reply; };
        usb.writesFail = c.writesFail;
        session.Tick();
        EXPECT_FALSE(session.TakeLiveLevels(live, count));
        // The failed exchange must not disturb the stored levels, which are still handed out.
        EXPECT_TRUE(std::all_of(live.begin(), live.end(), [](std::uint8_t l) { return l == 1; }));
        EXPECT_EQ(session.IsConnected(), !c.lost);
        if (!c.lost) {
            EXPECT_TRUE(reports.empty());
            continue;
        }
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].event, SessionEvent::Lost);
        EXPECT_EQ(usb.claims, 0);
        usb.answer = [this](const Bytes& request) { return controller(request); };
        usb.writesFail = false;
        // The countdown starts anew at the tick that lost the controller, so the next attempt is a
        // whole 125 ticks away.
        EXPECT_EQ(TicksUntilReport(), kRetryTicks);
        EXPECT_EQ(reports.back().event, SessionEvent::Connected);
    }
}

// Answers every exchange from fixed storage, allocating nothing itself.
class QuietUsb final : public ScriptedUsb {
public:
    // Sends each request back as its own reply by setting 0x40 in the high command byte: 0x0300
    // returns as 0x4300. Nothing is recorded, because the growing lists of the base class would
    // allocate.
    bool WritePipe(int, std::uint8_t, const std::uint8_t* buffer, int length,
                   int& transferred) override {
        std::copy(buffer, buffer + length, m_frame);
        m_frame[3] |= 0x40;
        m_length = transferred = length;
        // The low command byte is 2 for the device information only; 0x200 and 0x300 have 0 there.
        // The total length is 192 + 4 = 196, which fits the low length byte.
        if (m_frame[2] == 2) { // the device information: 192 bytes, mostly zero
            m_length = 196;
            m_frame[0] = 196;
        }
        return true;
    }
    bool ReadPipe(int, std::uint8_t, std::uint8_t* buffer, int, int& transferred) override {
        std::copy(m_frame, m_frame + m_length, buffer);
        transferred = m_length;
        return true;
    }

private:
    // Room for the largest frame: 4 bytes of header and 512 levels.
    std::uint8_t m_frame[516] = {};
    int m_length = 0;
};

TEST(DeviceSessionTickTest, LiveDmxTickAllocatesNothing) {
    QuietUsb usb;
    int connected = 0;
    // The callback only counts, since storing reports could allocate on the measured thread.
    DeviceSession session(usb, [&](const SessionReport&) { ++connected; });
    // Connecting is done before the measurement starts, so allocations made there do not matter.
    for (int tick = 0; tick < kFirstAttemptTick; ++tick)
        session.Tick();
    ASSERT_TRUE(session.IsConnected());
    DmxLevels levels{};
    levels[3] = 77;
    int count = 0;
    long before = ThreadAllocationCount();
    // The levels go round: they are sent merged, returned by the loopback and taken into the same
    // array. The 77 that is still there afterwards shows that real data was exchanged.
    for (int tick = 0; tick < 100; ++tick) {
        session.SetOutgoingLevels(levels, true);
        session.Tick();
        session.TakeLiveLevels(levels, count);
    }
    EXPECT_EQ(ThreadAllocationCount() - before, 0);
    EXPECT_EQ(levels[3], 77);
    // The connection stays the only report, so no tick lost the controller or reported progress.
    EXPECT_EQ(connected, 1);
}

TEST_F(DeviceSessionTest, ReadShowReportsEveryBlockAndBringsTheImage) {
    // The product wraps at 256: byte 20 gets 260 - 256 = 4.
    for (std::size_t i = 0; i < controller.memory.size(); ++i)
        controller.memory[i] = static_cast<std::uint8_t>(i * 13);
    Connect();
    ShowImage image{};
    EXPECT_EQ(session.ReadShow(image), SessionEvent::TransferDone);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), controller.memory.begin()));
    // One progress report comes for each block, and the last report carries the full count.
    EXPECT_EQ(ProgressReports(), DeviceSession::kImageBlocks);
    EXPECT_EQ(reports.back().blocks, DeviceSession::kImageBlocks);

    ShowImage out;
    out.fill(0x5A);
    EXPECT_EQ(session.WriteShow(out), SessionEvent::TransferDone);
    EXPECT_TRUE(std::all_of(controller.memory.begin(), controller.memory.end(),
                            [](std::uint8_t b) { return b == 0x5A; }));
    // Command 7 finishes a write and must come after the last block.
    EXPECT_EQ(Commands().back(), 7);
}

// A failed block and Cancel both stop the transfer at once: no further
// block, no command 7, and the link stays connected for live DMX.
TEST_F(DeviceSessionTest, FailureAndCancelStopBetweenBlocks) {
    constexpr int kStopAt = 40;
    struct Case {
        const char* name;
        bool cancel;
        SessionEvent end;
    };
    for (const Case& c : {Case{"failed block", false, SessionEvent::TransferFailed},
                          Case{"cancel", true, SessionEvent::TransferCanceled}}) {
        for (bool write : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (write ? " writing" : " reading"));
            ScriptedUsb usb;
            Controller controller;
            int blocks = 0;
            // The handler needs the session, which is built after it, so the pointer is filled in
            // before the first tick.
            DeviceSession* self = nullptr;
            usb.answer = [&](const Bytes& request) -> std::optional<Bytes> {
                std::uint16_t command = CommandOf(request);
                if (command == 5 || command == 6) {
                    // Block 41 gets the reply of another command: 5 ^ 1 is 4 and 6 ^ 1 is 7. The
                    // failing block is itself counted, so the total is 41.
                    if (++blocks == kStopAt + 1 && !c.cancel)
                        return Reply(command ^ 1);
                    // Cancel arrives while block 40 is being sent. That block is still answered
                    // properly and the transfer ends before block 41, so the total is 40.
                    if (blocks == kStopAt && c.cancel)
                        self->Cancel();
                }
                return controller(request);
            };
            std::vector<SessionReport> seen;
            DeviceSession session(usb, [&](const SessionReport& r) { seen.push_back(r); });
            self = &session;
            for (int tick = 0; tick < kFirstAttemptTick; ++tick)
                session.Tick();
            ShowImage image{};
            image.fill(0x11);
            SessionEvent end = write ? session.WriteShow(image) : session.ReadShow(image);
            EXPECT_EQ(end, c.end);
            EXPECT_EQ(blocks, c.cancel ? kStopAt : kStopAt + 1);
            EXPECT_NE(CommandOf(usb.requests.back()), 7);
            EXPECT_TRUE(session.IsConnected());
            std::size_t sent = usb.requests.size();
            // The next tick must go straight back to live DMX with exactly one request, without
            // connecting again.
            session.Tick();
            EXPECT_EQ(usb.requests.size(), sent + 1);
            EXPECT_EQ(CommandOf(usb.requests.back()), 0x300);
        }
    }
}

// The worker itself: ticks asked for run there, a transfer runs there and
// reports its end, and the read show is handed over once.
TEST_F(DeviceSessionTest, WorkerRunsTicksAndTransfers) {
    controller.memory.assign(kImageSize, 0x42);
    // Guards events and gateOpen, which the worker's thread and the test's thread share.
    std::mutex mutex;
    std::condition_variable ended;
    std::vector<SessionEvent> events;
    // The first block read waits until the test lets it go, so that the
    // transfer is sure to be running when a second one is asked for.
    std::condition_variable gateOpened;
    bool gateOpen = false;
    ScriptedUsb threadUsb;
    threadUsb.answer = [&](const Bytes& request) {
        // Holds back block reads only. The gate stays open once opened, so the later blocks pass
        // without waiting.
        if (request.size() > 3 && request[2] == 6) {
            std::unique_lock<std::mutex> lock(mutex);
            gateOpened.wait(lock, [&] { return gateOpen; });
        }
        return controller(request);
    };
    // Declared after everything its callback and device use, so that the worker is destroyed
    // first.
    DeviceSession worker(threadUsb, [&](const SessionReport& r) {
        std::lock_guard<std::mutex> lock(mutex);
        // Progress is left out so that the end can be recognised by a count of two: Connected,
        // then TransferDone.
        if (r.event != SessionEvent::Progress)
            events.push_back(r.event);
        ended.notify_all();
    });
    // Without a connection there is nothing to read from, so the request is refused.
    EXPECT_FALSE(worker.StartReadShow());
    worker.Start();
    // Each tick is waited for before the next is asked for, and the time limit keeps a stuck
    // worker from hanging the test.
    for (int tick = 0; tick < kFirstAttemptTick; ++tick)
        ASSERT_TRUE(worker.WaitForTick(worker.RequestTick(), std::chrono::seconds(5)));
    ASSERT_TRUE(worker.IsConnected());
    ASSERT_TRUE(worker.StartReadShow());
    EXPECT_FALSE(worker.StartReadShow());
    {
        // The flag changes under the mutex, so the waiting thread cannot miss it between its check
        // and its sleep.
        std::lock_guard<std::mutex> lock(mutex);
        gateOpen = true;
    }
    gateOpened.notify_all();
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(
            ended.wait_for(lock, std::chrono::seconds(10), [&] { return events.size() == 2; }));
    }
    EXPECT_EQ(events,
              (std::vector<SessionEvent>{SessionEvent::Connected, SessionEvent::TransferDone}));
    // The caller becomes the owner of the image, and a second call finds nothing left.
    std::unique_ptr<ShowImage> image = worker.TakeShow();
    ASSERT_TRUE(image);
    EXPECT_EQ((*image)[kImageSize - 1], 0x42);
    EXPECT_FALSE(worker.TakeShow());
    worker.Stop();
    EXPECT_EQ(threadUsb.claims, 0);
}

} // namespace
