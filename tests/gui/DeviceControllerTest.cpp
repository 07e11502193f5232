// The device controller and the Device menu's commands without the editor's
// window or the session's worker: a scripted controller on the USB seam, the
// session ticked and its transfers run by hand, the reports' work run when
// the test says so, and a window and a prompter that only record.

#include "DeviceController.h"

#include "ChannelDisplay.h"
#include "CommandIds.h"
#include "DeviceCommands.h"
#include "ScriptedUsb.h"
#include "SettingsFile.h"
#include "ShowBackups.h"
#include "TestLevels.h"
#include "UserFolders.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>
#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

namespace {

constexpr std::uint32_t kBase = 0x00120000;
constexpr int kFirstAttemptTicks = 25; // 1000 ms of 40 ms ticks
constexpr int kRetryTicks = 125;       // 5000 ms

constexpr std::uint16_t kWriteBlock = 5, kReadBlock = 6, kFinishWrite = 7;
constexpr int kBlockBytes = 256;

std::uint32_t AddressOf(const Bytes& request) {
    return request[4] | request[5] << 8 | request[6] << 16 |
           static_cast<std::uint32_t>(request[7]) << 24;
}

// The controller's show memory, block by block as the image's transfers
// move it; a read of failingRead (counted from 1) is never answered.
struct ControllerMemory {
    std::optional<Bytes> Answer(const Bytes& request) {
        std::uint16_t command = CommandOf(request);
        if (command == kFinishWrite)
            return Reply(command);
        std::size_t offset = AddressOf(request) - kBase;
        if (command == kReadBlock) {
            if (++reads == failingRead)
                return std::nullopt;
            Bytes payload(request.begin() + 4, request.begin() + 8);
            payload.insert(payload.end(), image->begin() + offset,
                           image->begin() + offset + kBlockBytes);
            return Reply(command, payload);
        }
        if (command == kWriteBlock)
            std::copy(request.begin() + 8, request.begin() + 8 + kBlockBytes,
                      image->begin() + offset);
        return Reply(command);
    }

    std::unique_ptr<ShowImage> image = std::make_unique<ShowImage>();
    int reads = 0;
    int failingRead = 0;
};

// Answers the requests of finding a controller and of live DMX, and gives
// the show's blocks to memory.
std::optional<Bytes> Answer(const Bytes& request, const DmxLevels& output,
                            ControllerMemory& memory) {
    std::uint16_t command = CommandOf(request);
    if (command >= kWriteBlock && command <= kFinishWrite)
        return memory.Answer(request);
    if (command == 2) {
        Bytes info(192, 0);
        for (int i = 0; i < 4; ++i)
            info[24 + i] = static_cast<std::uint8_t>(kBase >> (8 * i));
        return Reply(2, info);
    }
    if (command == 0x200 || command == 0x300)
        return Reply(command, Bytes(output.begin(), output.end()));
    return Reply(command);
}

// The wait and the status bar as the device rooms use them.
class RecordingWindow : public dxWaiting, public dxDeviceStatusBar {
public:
    void Run(const wxString& title, const wxString& text, int maximum, std::function<void()> cancel,
             dxProgressWait::Poll) override {
        waits.push_back(title);
        waitTexts.push_back(text + wxString::Format(" (%d)", maximum));
        cancelWait = cancel;
        if (whileWaiting)
            whileWaiting();
    }
    void Update(int blocks, const wxString& text) override {
        progress.push_back(blocks);
        waitTexts.push_back(text);
    }
    void Finish() override { ++endedWaits; }
    bool IsClosing() const override { return closing; }
    void RunCommand(const std::function<void()>& command) override { command(); }
    void ShowDevice(DeviceStatus status) override { statuses.push_back(status); }
    void ShowInput(const wxString& text) override { inputStatus = text; }

    std::vector<DeviceStatus> statuses;
    std::vector<wxString> waits;
    std::vector<wxString> waitTexts;
    std::function<void()> whileWaiting;
    std::function<void()> cancelWait;
    std::vector<int> progress;
    int endedWaits = 0;
    bool closing = false;
    wxString inputStatus;
};

class DeviceControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        usb.answer = [this](const Bytes& request) { return Answer(request, output, memory); };
    }

    // Ticks the session as its worker would, running the reports' work
    // after each tick; the ticks until the window was told something new.
    int TicksUntilStatus(int limit = 400) {
        std::size_t before = window.statuses.size();
        for (int tick = 1; tick <= limit; ++tick) {
            controller.Session().Tick();
            RunPosted();
            if (window.statuses.size() > before)
                return tick;
        }
        return 0;
    }
    void RunPosted() {
        std::vector<std::function<void()>> work;
        work.swap(posted);
        for (auto& item : work)
            item();
    }
    std::uint64_t TicksRequested() { return controller.Session().LastTickRequested(); }

    ScriptedUsb usb;
    DmxLevels output{};
    ControllerMemory memory;
    RecordingWindow window;
    std::vector<std::function<void()>> posted;
    dxDeviceController controller{window, window, usb,
                                  [this](std::function<void()> work) { posted.push_back(work); }};
};

} // namespace

// "No Access" stays until an attempt finds no controller at all; a lost
// controller's "No Device" stays while the attempts find none.
TEST_F(DeviceControllerTest, TheStatusFollowsTheLinkWithoutReadingItBack) {
    usb.openResult = UsbOpenResult::AccessDenied;
    EXPECT_EQ(TicksUntilStatus(), kFirstAttemptTicks);
    EXPECT_EQ(controller.Status(), DeviceStatus::kNoAccess);

    usb.openResult = UsbOpenResult::NoDevice;
    EXPECT_EQ(TicksUntilStatus(), kRetryTicks);
    EXPECT_EQ(controller.Status(), DeviceStatus::kNoDeviceFound);
    EXPECT_EQ(TicksUntilStatus(2 * kRetryTicks), 0);

    usb.openResult = UsbOpenResult::Opened;
    EXPECT_NE(TicksUntilStatus(), 0);
    EXPECT_EQ(controller.Status(), DeviceStatus::kConnected);
    EXPECT_TRUE(controller.IsConnected());

    usb.writesFail = true;
    EXPECT_NE(TicksUntilStatus(), 0);
    EXPECT_EQ(controller.Status(), DeviceStatus::kNoDevice);
    usb.writesFail = false;
    usb.openResult = UsbOpenResult::NoDevice;
    EXPECT_EQ(TicksUntilStatus(2 * kRetryTicks), 0);
    EXPECT_EQ(window.statuses,
              (std::vector<DeviceStatus>{DeviceStatus::kNoAccess, DeviceStatus::kNoDeviceFound,
                                         DeviceStatus::kConnected, DeviceStatus::kNoDevice}));
}

// Each poll hands the Editor pane's levels to the next exchange and returns
// the controller's from the last one; Grab has them once a reply carried
// some.
TEST_F(DeviceControllerTest, PollsPassTheLevelsBothWays) {
    ASSERT_NE(TicksUntilStatus(), 0);
    DmxLevels grabbed;
    EXPECT_FALSE(controller.LiveLevels(grabbed));
    output = Levels(9);
    EXPECT_FALSE(controller.Poll(Levels(7)).liveLevels);
    usb.requests.clear();
    controller.Session().Tick();
    ASSERT_FALSE(usb.requests.empty());
    const Bytes& sent = usb.requests.back();
    ASSERT_GE(sent.size(), 4u + kChannelCount);
    EXPECT_EQ(Bytes(sent.end() - kChannelCount, sent.end()), Bytes(kChannelCount, 7));

    dxDevicePolled polled = controller.Poll(Levels(7));
    ASSERT_TRUE(polled.liveLevels);
    EXPECT_EQ(*polled.liveLevels, Levels(9));
    ASSERT_TRUE(controller.LiveLevels(grabbed));
    EXPECT_EQ(grabbed, Levels(9));
    EXPECT_FALSE(controller.Poll(Levels(7)).liveLevels) << "no exchange since";

    EXPECT_TRUE(controller.IsMerging());
    controller.ToggleMerge();
    EXPECT_FALSE(controller.IsMerging());
}

// No tick is asked for from a transfer's start until the event after its
// handler; a transfer the handler starts next keeps them stopped although
// the first one's resumption comes late.
TEST_F(DeviceControllerTest, ATransferHoldsTheTicksUntilTheEventAfterIt) {
    ASSERT_NE(TicksUntilStatus(), 0);
    EXPECT_EQ(controller.RunTransfer("Import", false), SessionEvent::TransferFailed);
    EXPECT_TRUE(window.waits.empty());

    std::uint64_t ticks = 0;
    window.whileWaiting = [&] {
        EXPECT_EQ(controller.Transfer(), TransferState::kRunning);
        ticks = TicksRequested();
        controller.Poll(DmxLevels{});
        EXPECT_EQ(TicksRequested(), ticks);
        controller.OnReport({SessionEvent::Progress, 12});
        controller.OnReport({SessionEvent::TransferDone});
    };
    EXPECT_EQ(controller.RunTransfer("Backup", true), SessionEvent::TransferDone);
    EXPECT_EQ(window.progress, std::vector<int>{12});
    const wxString blocks = wxString::Format(" of %d", DeviceSession::kImageBlocks);
    EXPECT_EQ(window.waitTexts,
              (std::vector<wxString>{"Block 0" + blocks +
                                         wxString::Format(" (%d)", DeviceSession::kImageBlocks),
                                     "Block 12" + blocks}));
    EXPECT_EQ(window.endedWaits, 1);
    EXPECT_EQ(controller.Transfer(), TransferState::kSettling);
    controller.Poll(DmxLevels{});
    EXPECT_EQ(TicksRequested(), ticks);

    window.whileWaiting = [&] {
        RunPosted(); // the backup's late resumption
        EXPECT_EQ(controller.Transfer(), TransferState::kRunning);
        controller.OnReport({SessionEvent::TransferCanceled});
    };
    EXPECT_EQ(controller.RunTransfer("Export", true), SessionEvent::TransferCanceled);
    controller.Poll(DmxLevels{});
    EXPECT_EQ(TicksRequested(), ticks);
    RunPosted();
    EXPECT_EQ(controller.Transfer(), TransferState::kNone);
    controller.Poll(DmxLevels{});
    EXPECT_EQ(TicksRequested(), ticks + 1);
    EXPECT_EQ(window.waits, (std::vector<wxString>{"Backup", "Export"}));
    controller.OnReport({SessionEvent::Progress, 3});
    EXPECT_EQ(window.progress, std::vector<int>{12}) << "no wait to show it in";
}

namespace {

// What the commands asked of the show's document and the Editor pane.
class RecordingShowWindow : public dxDeviceShow, public dxLevelsForDevice {
public:
    bool MayReplaceShow() override { return mayReplace; }
    bool BuildImageToExport(ShowImage& image) override {
        if (!toExport)
            return false;
        image = *toExport;
        return true;
    }
    void ReplaceShowWith(const wxString& name, const ShowImage& image) override {
        replaced.emplace_back(name, std::make_unique<ShowImage>(image));
    }
    void StartOnImportedShow() override { ++startsOver; }
    const DmxLevels& Levels() const override { return editor; }
    void TakeLevels(const DmxLevels& levels) override { grabbed.push_back(levels); }

    bool mayReplace = true;
    std::unique_ptr<ShowImage> toExport;
    std::vector<std::pair<wxString, std::unique_ptr<ShowImage>>> replaced;
    int startsOver = 0;
    DmxLevels editor{};
    std::vector<DmxLevels> grabbed;
};

class RecordingPrompter : public dxPrompter {
public:
    bool AskPath(const dxFileRequest& request, wxString& path) override {
        proposed.push_back(request.defaultFile);
        path = answer;
        return !answer.empty();
    }
    int Ask(const dxQuestion&) override {
        ADD_FAILURE() << "no question expected";
        return wxID_CANCEL;
    }
    void Tell(const wxString& message, const wxString& caption) override {
        told.push_back(caption + ": " + message);
    }

    wxString answer;
    std::vector<wxString> proposed;
    std::vector<wxString> told;
};

std::unique_ptr<ShowImage> Filled(std::uint8_t seed) {
    auto image = std::make_unique<ShowImage>();
    for (std::size_t i = 0; i < image->size(); ++i)
        (*image)[i] = static_cast<std::uint8_t>(seed + i * 7);
    return image;
}

// The commands on a connected controller whose transfers run as soon as the
// window waits for them.
class DeviceCommandsTest : public DeviceControllerTest {
protected:
    void SetUp() override {
        DeviceControllerTest::SetUp();
        std::filesystem::remove_all(BackupFolder());
        memory.image = Filled(1);
        window.whileWaiting = [this] { RunTransfer(); };
        ASSERT_NE(TicksUntilStatus(), 0);
        ASSERT_TRUE(controller.IsConnected());
        window.statuses.clear();
    }

    void RunTransfer() {
        EXPECT_TRUE(controller.Session().StepTransfer());
        RunPosted();
    }
    // As the window's close box during the wait: the window is closing, and
    // the wait's Cancel runs.
    void CloseWhileWaiting() {
        window.whileWaiting = [this] {
            window.closing = true;
            window.cancelWait();
            RunTransfer();
        };
    }
    std::vector<std::string> Backups() { return ListBackups(BackupFolder()); }

    RecordingShowWindow showWindow;
    RecordingPrompter prompter;
    dxDeviceCommands commands{controller, window, window, showWindow, showWindow, prompter};
};

} // namespace

// The whole show comes over before it replaces the editor's, as one change;
// only then do the pages start over.
TEST_F(DeviceCommandsTest, ImportReplacesTheShowWithTheControllersMemory) {
    commands.Import();
    ASSERT_EQ(showWindow.replaced.size(), 1u);
    EXPECT_EQ(showWindow.replaced[0].first, "Import");
    EXPECT_TRUE(*showWindow.replaced[0].second == *memory.image);
    EXPECT_EQ(showWindow.startsOver, 1);
    EXPECT_EQ(prompter.told, std::vector<wxString>{"Import OK: Import Done"});
    EXPECT_EQ(window.waits, std::vector<wxString>{"Import"});
    EXPECT_EQ(window.statuses,
              (std::vector<DeviceStatus>{DeviceStatus::kImport, DeviceStatus::kConnected}));
    EXPECT_EQ(window.progress.size(), static_cast<std::size_t>(DeviceSession::kImageBlocks));
    EXPECT_EQ(window.endedWaits, 1);
}

// The controller's show is kept before the editor's replaces it, and a
// restore offers the newest backup and brings exactly that show back.
TEST_F(DeviceCommandsTest, ExportKeepsTheControllersShowAndRestoreBringsItBack) {
    commands.RestoreBackup();
    EXPECT_EQ(prompter.told,
              std::vector<wxString>{"Restore: There is no backup of a controller's show yet."});
    prompter.told.clear();

    std::unique_ptr<ShowImage> before = Filled(1);
    showWindow.toExport = Filled(2);
    commands.Export();
    EXPECT_TRUE(*memory.image == *showWindow.toExport);
    EXPECT_EQ(prompter.told, std::vector<wxString>{"Export OK: Export Done"});
    EXPECT_EQ(window.waits, (std::vector<wxString>{"Backup", "Export"}));
    EXPECT_EQ(window.statuses,
              (std::vector<DeviceStatus>{DeviceStatus::kBackup, DeviceStatus::kExport,
                                         DeviceStatus::kConnected}));
    std::vector<std::string> backups = Backups();
    ASSERT_EQ(backups.size(), 1u);

    prompter.answer = wxString::FromUTF8(backups[0]);
    commands.RestoreBackup();
    EXPECT_EQ(prompter.proposed, std::vector<wxString>{prompter.answer});
    ASSERT_EQ(showWindow.replaced.size(), 1u);
    EXPECT_EQ(showWindow.replaced[0].first, "Restore Controller Show");
    EXPECT_TRUE(*showWindow.replaced[0].second == *before);
    EXPECT_EQ(showWindow.startsOver, 0) << "a restore keeps the pages";
}

// Every way a command stops before its end: what the user hears, what the
// status field says, and that neither the show nor the controller changed.
TEST_F(DeviceCommandsTest, ACommandThatStopsLeavesTheShowAndTheControllerAsTheyWere) {
    enum class Stop { kNotConnected, kShowKept, kImageRefused, kReadFails, kClosed, kCanceled };
    struct Case {
        const char* name;
        bool exporting;
        Stop stop;
        int failingRead; // or the read during which the stop comes
        std::vector<wxString> told;
        std::vector<DeviceStatus> statuses;
    };
    const std::vector<Case> cases = {
        {"import, not connected",
         false,
         Stop::kNotConnected,
         0,
         {"Import Error: Device not Connected"},
         {}},
        {"export, not connected",
         true,
         Stop::kNotConnected,
         0,
         {"Export Error: Device not Connected"},
         {}},
        {"import, show kept", false, Stop::kShowKept, 0, {}, {}},
        {"export, image refused", true, Stop::kImageRefused, 0, {}, {}},
        {"import, a read fails",
         false,
         Stop::kReadFails,
         40,
         {"Import Error: Failed"},
         {DeviceStatus::kImport, DeviceStatus::kFailed}},
        {"export, its backup's read fails",
         true,
         Stop::kReadFails,
         40,
         {"Export Error: The controller's show could not be read for its backup,\n"
          "so the export did not start."},
         {DeviceStatus::kBackup, DeviceStatus::kFailed}},
        {"import, closed while waiting", false, Stop::kClosed, 0, {}, {DeviceStatus::kImport}},
        {"export, closed during its backup",
         true,
         Stop::kClosed,
         0,
         {},
         {DeviceStatus::kBackup, DeviceStatus::kConnected}},
        {"export, backup canceled",
         true,
         Stop::kCanceled,
         0,
         {},
         {DeviceStatus::kBackup, DeviceStatus::kConnected}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (!controller.IsConnected())
            TicksUntilStatus();
        showWindow.mayReplace = true;
        window.closing = false;
        showWindow.replaced.clear();
        showWindow.toExport.reset();
        prompter.told.clear();
        memory.reads = 0;
        memory.failingRead = c.failingRead;
        memory.image = Filled(1);
        window.whileWaiting = [this] { RunTransfer(); };
        if (c.stop == Stop::kNotConnected) {
            usb.writesFail = true;
            TicksUntilStatus();
            usb.writesFail = false;
        }
        showWindow.mayReplace = c.stop != Stop::kShowKept;
        if (c.stop != Stop::kImageRefused)
            showWindow.toExport = Filled(2);
        if (c.stop == Stop::kClosed)
            CloseWhileWaiting();
        if (c.stop == Stop::kCanceled)
            window.whileWaiting = [this] {
                window.cancelWait();
                RunTransfer();
            };
        window.statuses.clear();
        usb.requests.clear();

        c.exporting ? commands.Export() : commands.Import();
        EXPECT_EQ(prompter.told, c.told);
        EXPECT_EQ(window.statuses, c.statuses);
        EXPECT_TRUE(showWindow.replaced.empty());
        EXPECT_TRUE(*memory.image == *Filled(1));
        for (const Bytes& request : usb.requests)
            EXPECT_NE(CommandOf(request), kWriteBlock) << "a block was written";
        EXPECT_TRUE(Backups().empty());
    }
}

// Closed while the blocks go out: the command ends without a word, leaving
// the status as the transfer set it; a cancel by the dialog says what the
// controller now holds.
TEST_F(DeviceCommandsTest, AnExportStoppedDuringItsWritingSaysSoOnlyWhenNotClosing) {
    for (bool closing : {true, false}) {
        SCOPED_TRACE(closing ? "closed" : "canceled");
        window.closing = false;
        prompter.told.clear();
        showWindow.toExport = Filled(2);
        window.whileWaiting = [this, closing] {
            if (window.waits.back() == "Export") {
                window.closing = closing;
                window.cancelWait();
            }
            RunTransfer();
        };
        window.statuses.clear();
        commands.Export();
        EXPECT_FALSE(*memory.image == *showWindow.toExport);
        if (closing)
            EXPECT_TRUE(prompter.told.empty());
        else
            EXPECT_EQ(prompter.told,
                      std::vector<wxString>{
                          "Export Error: Canceled: the controller's memory is partly written."});
        EXPECT_EQ(window.statuses.back(), closing ? DeviceStatus::kExport : DeviceStatus::kFailed);
    }
}

TEST_F(DeviceCommandsTest, GrabTakesTheControllersLevelsOnceItSentSome) {
    commands.GrabDmx();
    EXPECT_TRUE(showWindow.grabbed.empty());
    output = Levels(42);
    controller.Session().Tick();
    controller.Poll(DmxLevels{});
    commands.GrabDmx();
    EXPECT_EQ(showWindow.grabbed, std::vector<DmxLevels>{Levels(42)});
}

namespace {

// What the input's source has received, as the test sets it.
struct InputFeed {
    InputState state = InputState::Listening;
    InputFrame latest;
};

class FedInput : public DmxInput {
public:
    explicit FedInput(const InputFeed& feed) : m_feed(feed) {}
    InputState State() const override { return m_feed.state; }
    InputFrame Latest() const override { return m_feed.latest; }

private:
    const InputFeed& m_feed;
};

// Types an answer into a text entry dialog and confirms it.
class AnswerText : public wxExpectModalBase<wxTextEntryDialog, AnswerText> {
public:
    explicit AnswerText(const wxString& value) : m_value(value) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override {
        dialog->SetValue(m_value);
        return wxID_OK;
    }

private:
    wxString m_value;
};

// The commands with their pane in a frame of its own, the input's sources
// fed by the test, and the controller not connected until a test ticks.
class DeviceInputTest : public DeviceControllerTest {
protected:
    using Clock = dxLiveInput::Clock;

    void SetUp() override {
        DeviceControllerTest::SetUp();
        panes.SetManagedWindow(frame);
        commands.CreatePane(*frame, panes);
        panes.Update();
        commands.SetInput(std::nullopt);
    }
    void TearDown() override {
        panes.UnInit();
        frame->Destroy();
    }

    std::unique_ptr<DmxInput> Make(unsigned universe) {
        made.push_back(universe);
        return std::make_unique<FedInput>(feed);
    }
    void Arrive(std::uint8_t level, Clock::time_point when) {
        feed.latest.levels = Levels(level);
        feed.latest.channels = kChannelCount;
        ++feed.latest.sequence;
        feed.latest.arrival = when;
    }
    const DmxLevels& PaneLevels() {
        return static_cast<dxChannelDisplay*>(wxWindow::FindWindowById(kIdDeviceDisplay, frame))
            ->GetLevels();
    }
    wxString Caption() { return panes.GetPane("Device DMX").caption; }
    wxString Dash() { return wxString::FromUTF8(" \xE2\x80\x94 "); }

    InputFeed feed;
    std::vector<unsigned> made;
    RecordingShowWindow showWindow;
    RecordingPrompter prompter;
    dxDeviceCommands commands{
        controller, window, window, showWindow, showWindow, prompter, [this](unsigned universe) {
            return Make(universe);
        }};
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "input");
    wxAuiManager panes;
};

} // namespace

// Without a controller the pane, its caption and Grab follow the input; the
// status field says when its frames stop. The first poll puts right a caption
// that a remembered layout brought back. A controller that connects takes
// the pane back, and the caption says so.
TEST_F(DeviceInputTest, WithoutAControllerThePaneShowsTheInputAndGrabTakesIt) {
    Clock::time_point now = Clock::now();
    panes.GetPane("Device DMX").Caption("Device DMX" + Dash() + "OLA universe 9"); // remembered
    commands.FollowInput(now);
    EXPECT_EQ(Caption(), "Device DMX");
    EXPECT_EQ(window.inputStatus, "");
    EXPECT_TRUE(made.empty()) << "no source, and no OLA module, while the input is off";

    commands.SetInput(2);
    EXPECT_EQ(made, std::vector<unsigned>{2});
    Arrive(5, now);
    commands.FollowInput(now);
    EXPECT_EQ(PaneLevels(), Levels(5));
    EXPECT_EQ(Caption(), "Device DMX" + Dash() + "OLA universe 2");
    EXPECT_EQ(window.inputStatus, "OLA input: universe 2");
    commands.GrabDmx();
    EXPECT_EQ(showWindow.grabbed, std::vector<DmxLevels>{Levels(5)});

    commands.FollowInput(now + std::chrono::milliseconds(2900));
    EXPECT_EQ(window.inputStatus, "OLA input: universe 2");
    commands.FollowInput(now + kInputSilence);
    EXPECT_EQ(window.inputStatus, "OLA input: no data for 3 s");
    EXPECT_EQ(PaneLevels(), Levels(5)) << "the last frame stays";
    feed.state = InputState::NotRunning;
    commands.FollowInput(now);
    EXPECT_EQ(window.inputStatus, "OLA input: not running");
    feed.state = InputState::Listening;

    output = Levels(7);
    ASSERT_NE(TicksUntilStatus(), 0);
    ASSERT_TRUE(controller.IsConnected());
    controller.Session().Tick();
    Arrive(9, now);
    commands.FollowInput(now);
    EXPECT_EQ(Caption(), "Device DMX" + Dash() + "controller, not OLA universe 2");
    EXPECT_EQ(PaneLevels(), Levels(5)) << "the input's frame is not shown";
    showWindow.editor = Levels(12);
    commands.PollDevice();
    EXPECT_EQ(PaneLevels(), Levels(7));
    usb.requests.clear();
    controller.Session().Tick();
    ASSERT_FALSE(usb.requests.empty());
    EXPECT_EQ(Bytes(usb.requests.back().end() - kChannelCount, usb.requests.back().end()),
              Bytes(kChannelCount, 12))
        << "the Editor pane's levels go out";
    commands.GrabDmx();
    EXPECT_EQ(showWindow.grabbed.back(), Levels(7));

    commands.SetInput(std::nullopt);
    commands.FollowInput(now);
    EXPECT_EQ(Caption(), "Device DMX");
    EXPECT_EQ(window.inputStatus, "");
}

// The dialog's answer: a universe, nothing for off, or a refusal that
// changes nothing; the choice outlives the window.
TEST_F(DeviceInputTest, TheChosenInputIsRemembered) {
    const struct {
        const char* typed;
        std::optional<unsigned> universe;
        bool refused;
    } cases[] = {
        {" 4294967295 ", 4294967295u, false},
        {"", std::nullopt, false},
        {"12", 12u, false},
        {"4294967296", 12u, true},
        {"-1", 12u, true},
        {"2 3", 12u, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.told.clear();
        wxTEST_DIALOG(commands.ChooseInput(), AnswerText(c.typed));
        EXPECT_EQ(commands.Input().Universe(), c.universe);
        EXPECT_EQ(prompter.told.size(), c.refused ? 1u : 0u);

        dxDeviceCommands later{controller,
                               window,
                               window,
                               showWindow,
                               showWindow,
                               prompter,
                               [this](unsigned universe) { return Make(universe); }};
        later.RestoreInput();
        EXPECT_EQ(later.Input().Universe(), c.universe);
    }
}
