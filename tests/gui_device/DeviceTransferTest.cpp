// Device > Import and Export against the emulated controller: the whole show
// in and out, and the refusals and failures that must leave things as they were.

#include "CommandIds.h"
#include "DeviceFrameTest.h"
#include "SettingsFile.h"
#include "ShowBackups.h"
#include "ShowImage.h"
#include "UserFolders.h"

#include <cstdlib>
#include <functional>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/progdlg.h>
#include <wx/stdpaths.h>
#include <wx/uiaction.h>

namespace {

// Clicks the window's close box once a transfer's progress dialog is up,
// as a user who gives up waiting does; any other dialog counts as a fault.
class CloseOnProgress : public wxModalDialogHook {
public:
    explicit CloseOnProgress(wxFrame* frame) : m_frame(frame) { Register(); }
    ~CloseOnProgress() override { Unregister(); }

    int progressDialogs = 0;
    int otherDialogs = 0;

protected:
    int Enter(wxDialog* dialog) override {
        if (!dynamic_cast<wxGenericProgressDialog*>(dialog)) {
            ++otherDialogs;
            return wxID_CANCEL;
        }
        ++progressDialogs;
        wxFrame* frame = m_frame;
        frame->CallAfter([frame] { frame->Close(); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    wxFrame* m_frame;
};

// A transfer's progress dialog, while which the user does something to the
// window: the action runs in the dialog's wait, as the user's input would.
class WhileTransferProgress
    : public wxExpectModalBase<wxGenericProgressDialog, WhileTransferProgress> {
public:
    using Action = std::function<void(wxGenericProgressDialog*)>;
    WhileTransferProgress(wxWindow* frame, Action action)
        : m_frame(frame), m_action(std::move(action)) {}

protected:
    int OnInvoked(wxGenericProgressDialog* dialog) const override {
        Action action = m_action;
        m_frame->CallAfter([action, dialog] { action(dialog); });
        return wxID_OK;
    }

private:
    wxWindow* m_frame;
    Action m_action;
};

class DeviceTransferTest : public DeviceFrameTest {
protected:
    // The keys typed into the Editor pane so far, as the status bar shows them.
    wxString KeysText() const { return m_frame->GetStatusBar()->GetStatusText(0); }

    // A show with steps in three cuelists and a preheat, in the frame.
    void FillTheShow() {
        for (int slot = 0; slot < 5; ++slot)
            Slots(0).PutStep(slot, 100 * slot, 2000, Levels(static_cast<std::uint8_t>(slot)));
        Slots(7).PutStep(0, -2, -3, Levels(200));
        Slots(29).PutStep(0, 0, 500, Levels(255));
    }

    // Runs a Device command and keeps the one message it shows; one that
    // goes to the controller shows its progress first, an export twice: as
    // it keeps the controller's show as a backup, then as it writes.
    void Transfer(int id, wxString& caption, wxString& message) {
        if (id == kIdExport) {
            wxTEST_DIALOG(ASSERT_TRUE(Command(id)), ExpectTransferProgress(),
                          ExpectTransferProgress(), ExpectMessageBox(&caption, &message));
        } else {
            wxTEST_DIALOG(ASSERT_TRUE(Command(id)), ExpectTransferProgress(),
                          ExpectMessageBox(&caption, &message));
        }
    }
    void Refused(int id, wxString& caption, wxString& message) {
        wxTEST_DIALOG(ASSERT_TRUE(Command(id)), ExpectMessageBox(&caption, &message));
    }

    // Runs a Device command, closes the window at its progress dialog and
    // checks that the window goes and the controller hears nothing more.
    void CloseDuringTransfer(int id) {
        ASSERT_TRUE(WaitUntilConnected());
        CloseOnProgress closer(m_frame);
        ASSERT_TRUE(Command(id));
        EXPECT_EQ(closer.progressDialogs, 1);
        EXPECT_EQ(closer.otherDialogs, 0);
        ASSERT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }));
        m_frame = nullptr;
        const int requests = Count(5) + Count(6) + Count(0x300);
        Pump(300);
        EXPECT_EQ(Count(5) + Count(6) + Count(0x300), requests)
            << "the controller is still spoken to";
    }

    bool MemoryEquals(const ShowImage& image) {
        return Controller([&](ControllerModel& m) { return m.Memory() == image; });
    }
};

TEST_F(DeviceTransferTest, TransfersNeedAConnectionAndSendNothingWithout) {
    Emulator().Unplug();
    struct Case {
        int id;
        const char* caption;
    };
    for (const Case& c : {Case{kIdImport, "Import Error"}, Case{kIdExport, "Export Error"}}) {
        wxString caption, message;
        Refused(c.id, caption, message);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(message, "Device not Connected");
    }
    EXPECT_EQ(DeviceStatus(), "No Device found");
}

TEST_F(DeviceTransferTest, ExportWritesTheShowImageIntoTheController) {
    FillTheShow();
    ASSERT_TRUE(WaitUntilConnected());
    int finished = Count(7);
    wxString caption, message;
    Transfer(kIdExport, caption, message);
    EXPECT_EQ(caption, "Export OK");
    EXPECT_EQ(message, "Export Done");
    EXPECT_EQ(DeviceStatus(), "Device Connected");
    EXPECT_TRUE(MemoryEquals(*FrameImage()));
    EXPECT_EQ(Count(7), finished + 1);
}

TEST_F(DeviceTransferTest, ExportOverTheStepLimitSendsNothing) {
    for (int slot = 0; slot < 100; ++slot) {
        Slots(0).PutStep(slot, 0, 0, Levels(1));
        Slots(1).PutStep(slot, 0, 0, Levels(2));
    }
    ASSERT_TRUE(WaitUntilConnected());
    int blocks = Count(5), finished = Count(7);
    wxString caption, message;
    Refused(kIdExport, caption, message);
    EXPECT_EQ(caption, "Export Error");
    EXPECT_EQ(message, "Total Maximum number of steps is 126");
    EXPECT_EQ(Count(5), blocks);
    EXPECT_EQ(Count(7), finished);
    EXPECT_EQ(DeviceStatus(), "Device Connected");
}

TEST_F(DeviceTransferTest, ExportFailingAtABlockSaysSoAndDoesNotFinish) {
    FillTheShow();
    ASSERT_TRUE(WaitUntilConnected());
    Controller(
        [](ControllerModel& m) { m.SetBlockFault(40, EmulatedFault::LengthMismatch, 0x0005); });
    int finished = Count(7);
    wxString caption, message;
    Transfer(kIdExport, caption, message);
    EXPECT_EQ(caption, "Export Error");
    EXPECT_EQ(message, "Failed");
    EXPECT_EQ(DeviceStatus(), "Failed");
    EXPECT_EQ(Count(7), finished);
}

TEST_F(DeviceTransferTest, ImportReadsTheWholeShowFromTheController) {
    FillTheShow();
    auto exported = FrameImage();
    Controller([&](ControllerModel& m) { m.Memory() = *exported; });
    m_frame->Files().ResetShow();
    ASSERT_EQ(CueList(0)->GetItemCount(), 0);
    ASSERT_TRUE(WaitUntilConnected());

    wxString caption, message;
    Transfer(kIdImport, caption, message);
    EXPECT_EQ(caption, "Import OK");
    EXPECT_EQ(message, "Import Done");
    EXPECT_EQ(DeviceStatus(), "Device Connected");
    EXPECT_EQ(*FrameImage(), *exported);
    EXPECT_EQ(CueList(0)->GetItemCount(), 5);
}

// The window keeps its look under the progress dialog, which stands over it
// and holds back the user's clicks and keys: typed into the Editor pane
// meanwhile, they reach nothing, and the same typed afterwards do.
TEST_F(DeviceTransferTest, ClicksAndKeysDuringATransferReachNothing) {
    ASSERT_TRUE(WaitUntilConnected());
    // The first block's read waits out its time-out, ample time for the input.
    Controller([](ControllerModel& m) { m.SetBlockFault(0, EmulatedFault::NoAnswer, 0x0006); });
    const wxString keys = KeysText();
    auto typeIntoTheEditorPane = [this] {
        wxUIActionSimulator sim;
        sim.MouseMove(EditorPane()->GetScreenRect().GetPosition() + wxPoint(20, 20));
        Pump(50);
        sim.MouseClick();
        sim.Char('5');
    };
    // Away from the middle of the screen, where a dialog without a place
    // goes; the window's first move is taken back to its first place.
    for (int moves = 0; moves < 2; ++moves) {
        m_frame->Move(0, 0);
        Pump(100);
    }
    ASSERT_EQ(m_frame->GetScreenPosition(), wxPoint(0, 0));
    bool whileWaiting = false;
    wxRect dialogPlace;
    wxString typed;
    auto typeMeanwhile = [&](wxGenericProgressDialog* dialog) {
        dialogPlace = dialog->GetScreenRect();
        typeIntoTheEditorPane();
        Pump(200);
        typed = KeysText();
        whileWaiting = m_frame->IsWaiting();
    };
    wxString caption, message;
    wxTEST_DIALOG(ASSERT_TRUE(Command(kIdImport)), WhileTransferProgress(m_frame, typeMeanwhile),
                  ExpectMessageBox(&caption, &message));
    EXPECT_TRUE(whileWaiting);
    const wxRect framePlace = m_frame->GetScreenRect();
    const wxPoint offset = dialogPlace.GetPosition() + dialogPlace.GetSize() / 2 -
                           (framePlace.GetPosition() + framePlace.GetSize() / 2);
    EXPECT_LE(std::abs(offset.x) + std::abs(offset.y), 2) << "the dialog is not over the window";
    EXPECT_EQ(typed, keys);
    EXPECT_EQ(message, "Failed");

    typeIntoTheEditorPane();
    EXPECT_TRUE(PumpUntil([&] { return KeysText() == "5"; })) << KeysText();
}

// Nor does the grab hold back a drop: a show file dropped meanwhile is
// refused without a word, and the import ends as usual.
TEST_F(DeviceTransferTest, AShowDroppedDuringATransferIsRefused) {
    ASSERT_TRUE(WaitUntilConnected());
    bool whileWaiting = false;
    bool taken = true;
    auto dropMeanwhile = [&](wxGenericProgressDialog*) {
        wxArrayString files;
        files.Add(wxFileName(wxFileName::GetTempDir(), "dropped.json").GetFullPath());
        whileWaiting = m_frame->IsWaiting();
        taken = static_cast<wxFileDropTarget*>(m_frame->GetDropTarget())->OnDropFiles(0, 0, files);
    };
    wxString caption, message;
    wxTEST_DIALOG(ASSERT_TRUE(Command(kIdImport)), WhileTransferProgress(m_frame, dropMeanwhile),
                  ExpectMessageBox(&caption, &message));
    EXPECT_TRUE(whileWaiting);
    EXPECT_FALSE(taken);
    EXPECT_EQ(message, "Import Done");
    EXPECT_FALSE(m_frame->IsWaiting());
}

// A cuelist that no page shows takes what Import brings all the same: its
// page, shown later, lists the imported steps, and Undo takes them back.
TEST_F(DeviceTransferTest, APageFirstShownAfterImportListsTheImportedSteps) {
    auto show = std::make_unique<Show>();
    show->m_cueLists[20].PutStep(0, 100, 2000, Levels(1));
    show->m_cueLists[20].PutStep(1, kStopTime, kOffTime, Levels(2));
    auto image = std::make_unique<ShowImage>();
    ASSERT_TRUE(::BuildImage(*show, image->data()));
    Controller([&](ControllerModel& m) { m.Memory() = *image; });
    ASSERT_TRUE(WaitUntilConnected());
    wxString caption, message;
    Transfer(kIdImport, caption, message);
    ASSERT_EQ(message, "Import Done");

    ASSERT_TRUE(Command(kIdViewModeGripPanel));
    ASSERT_EQ(PageCaptions()[20], "Memory 21");
    SelectPage(20);
    dxCueList* list = CueList(PageLists()[20]);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsShownOnScreen());
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 1), "0.1s");
    EXPECT_EQ(list->GetItemText(1, 0), "2");
    EXPECT_EQ(list->GetItemText(1, 1), "STOP");
    EXPECT_EQ(list->GetItemText(1, 2), "OFF");
    ASSERT_TRUE(Command(wxID_UNDO));
    EXPECT_EQ(list->GetItemCount(), 0);
}

// The show is replaced only after the last block: a failure on the way, of
// any kind, leaves it as it was and the link still running.
TEST_F(DeviceTransferTest, ImportFailingAtABlockLeavesTheShowUnchanged) {
    FillTheShow();
    auto before = FrameImage();
    Controller([](ControllerModel& m) { m.Memory().fill(0x11); });
    ASSERT_TRUE(WaitUntilConnected());
    for (EmulatedFault fault : {EmulatedFault::ShortReply, EmulatedFault::WrongCommand}) {
        Controller([fault](ControllerModel& m) { m.SetBlockFault(255, fault); });
        int reads = Count(6);
        wxString caption, message;
        Transfer(kIdImport, caption, message);
        EXPECT_EQ(caption, "Import Error");
        EXPECT_EQ(message, "Failed");
        EXPECT_EQ(DeviceStatus(), "Failed");
        EXPECT_EQ(Count(6), reads + 256);
        EXPECT_EQ(*FrameImage(), *before);
    }
    int exchanges = Count(0x300);
    EXPECT_TRUE(PumpUntil([&] { return Count(0x300) > exchanges + 2; }));
}

// Cancel stops a transfer between two blocks: a canceled import leaves the
// show as it was, a canceled export says that the controller's memory is
// partly written and does not finish it; the link keeps running.
TEST_F(DeviceTransferTest, CanceledTransfersStopBetweenBlocks) {
    FillTheShow();
    auto before = FrameImage();
    Controller([](ControllerModel& m) { m.Memory().fill(0x11); });
    ASSERT_TRUE(WaitUntilConnected());
    int reads = Count(6);
    wxTEST_DIALOG(ASSERT_TRUE(Command(kIdImport)), ExpectTransferProgress(wxID_CANCEL));
    EXPECT_LT(Count(6), reads + 256);
    EXPECT_EQ(*FrameImage(), *before);
    EXPECT_EQ(DeviceStatus(), "Device Connected");

    int writes = Count(5), finished = Count(7);
    wxString caption, message;
    wxTEST_DIALOG(ASSERT_TRUE(Command(kIdExport)), ExpectTransferProgress(),
                  ExpectTransferProgress(wxID_CANCEL), ExpectMessageBox(&caption, &message));
    EXPECT_EQ(caption, "Export Error");
    EXPECT_EQ(message, "Canceled: the controller's memory is partly written.");
    EXPECT_EQ(DeviceStatus(), "Failed");
    EXPECT_LT(Count(5), writes + 256);
    EXPECT_EQ(Count(7), finished);
    int exchanges = Count(0x300);
    EXPECT_TRUE(PumpUntil([&] { return Count(0x300) > exchanges + 2; }));
}

// The controller's show before an export is kept in the user's data folder,
// byte for byte; a backup that cannot be read stops the export before any
// block is written.
TEST_F(DeviceTransferTest, ExportKeepsTheControllerShowAsABackupFirst) {
    std::string folder = BackupFolder();
    EXPECT_EQ(folder, std::string(std::getenv("XDG_DATA_HOME")) + "/rv860ze-editor/backups");
    std::size_t kept = ListBackups(folder).size();
    ShowImage previous;
    for (std::size_t i = 0; i < previous.size(); ++i)
        previous[i] = static_cast<std::uint8_t>(i * 7 + 3);
    Controller([&](ControllerModel& m) { m.Memory() = previous; });
    FillTheShow();
    ASSERT_TRUE(WaitUntilConnected());

    Controller([](ControllerModel& m) { m.SetBlockFault(10, EmulatedFault::ShortReply, 0x0006); });
    int writes = Count(5);
    wxString caption, message;
    wxTEST_DIALOG(ASSERT_TRUE(Command(kIdExport)), ExpectTransferProgress(),
                  ExpectMessageBox(&caption, &message));
    EXPECT_EQ(caption, "Export Error");
    EXPECT_TRUE(message.StartsWith("The controller's show could not be read")) << message;
    EXPECT_EQ(Count(5), writes);
    EXPECT_TRUE(MemoryEquals(previous));
    EXPECT_EQ(ListBackups(folder).size(), kept);

    Controller([](ControllerModel& m) { m.SetBlockFault(-1, EmulatedFault::None); });
    Transfer(kIdExport, caption, message);
    EXPECT_EQ(caption, "Export OK");
    EXPECT_TRUE(MemoryEquals(*FrameImage()));
    std::vector<std::string> backups = ListBackups(folder);
    ASSERT_EQ(backups.size(), kept + 1);
    auto backup = std::make_unique<ShowImage>();
    std::string error;
    ASSERT_TRUE(ReadSettingsFile(backups.back(), *backup, error)) << error;
    EXPECT_TRUE(*backup == previous);
}

// A modified show is not replaced by an import the user cancels.
TEST_F(DeviceTransferTest, ImportAsksBeforeReplacingAModifiedShow) {
    EditorPane()->SetLevels(Levels(90));
    ASSERT_TRUE(Command(kIdPreheatStore));
    ASSERT_TRUE(m_frame->IsModified());
    auto before = FrameImage();
    ASSERT_TRUE(WaitUntilConnected());
    int reads = Count(6);
    wxTEST_DIALOG(ASSERT_TRUE(Command(kIdImport)), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    EXPECT_EQ(Count(6), reads);
    EXPECT_EQ(*FrameImage(), *before);
    EXPECT_TRUE(m_frame->IsModified());
}

// Closing the window while the controller is busy: the close box's request
// cancels the transfer between two blocks, and the window then closes
// without a word; the device worker ends with it, so nothing more reaches
// the controller. An export closed during its backup writes no block.
TEST_F(DeviceTransferTest, ClosingTheWindowDuringAnImportCancelsItAndCloses) {
    const int reads = Count(6);
    CloseDuringTransfer(kIdImport);
    EXPECT_LT(Count(6), reads + 256);
}

TEST_F(DeviceTransferTest, ClosingTheWindowDuringAnExportWritesNothing) {
    const int writes = Count(5), finished = Count(7);
    CloseDuringTransfer(kIdExport);
    EXPECT_EQ(Count(5), writes);
    EXPECT_EQ(Count(7), finished);
}

} // namespace
