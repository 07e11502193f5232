// One sitting at the editor from start to quit: levels typed on the keypad
// and recorded as steps, the show saved and opened again, exported to the
// controller, and the window closed with Exit. It is short on purpose, so
// that it can also run under valgrind (scripts/valgrind-session.sh).

#include "CommandIds.h"
#include "DeviceFrameTest.h"
#include "ModalTestSupport.h"
#include "StoreCueDlg.h"

#include <algorithm>

namespace {

class EditorSessionTest : public DeviceFrameTest {
protected:
    // The keypad commands that typed keys send; 't' is thru, '\'' is at.
    void Keys(const std::string& keys) {
        for (char key : keys) {
            int id = key >= '0' && key <= '9' ? kIdKeypad0 + (key - '0')
                     : key == 't'             ? kIdKeypadThru
                     : key == '\''            ? kIdKeypadAt
                                              : kIdKeypadEnter;
            ASSERT_TRUE(Command(id)) << key;
        }
    }

    // Adds the editor's levels as the next step with what the dialog
    // proposes.
    void AddStep() {
        wxTEST_DIALOG(ASSERT_TRUE(Command(kIdAddStep)),
                      AnswerDialog<dxStoreCueDlg>(wxID_OK, [](dxStoreCueDlg* dialog) {
                          EXPECT_TRUE(dialog->Validate() && dialog->TransferDataFromWindow());
                      }));
    }

    bool FrameIsGone() const {
        return std::find(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), m_frame) ==
               wxTopLevelWindows.end();
    }
};

TEST_F(EditorSessionTest, RecordSaveOpenExportQuit) {
    // Under valgrind the first connection takes several seconds.
    ASSERT_TRUE(WaitForStatus("Device Connected", 30000));
    for (const char* keys : {"1t20'5\n", "21t40'9\n", "1t512'0\n"}) {
        Keys(keys);
        AddStep();
    }
    ASSERT_EQ(CueList(0)->GetItemCount(), 3);
    const DmxLevels& first = *CueList(0)->GetLevels(0);
    EXPECT_EQ(first[0], 127);
    EXPECT_EQ(first[19], 127);
    EXPECT_EQ(first[20], 0);
    auto recorded = FrameImage();

    wxString path = TempFile("session.rvz");
    AnswerPath(path);
    ASSERT_TRUE(Command(wxID_SAVE));
    ASSERT_TRUE(Command(wxID_NEW));
    ASSERT_EQ(CueList(0)->GetItemCount(), 0);
    AnswerPath(path);
    ASSERT_TRUE(Command(wxID_OPEN));
    EXPECT_EQ(*FrameImage(), *recorded);
    EXPECT_EQ(CueList(0)->GetItemCount(), 3);

    wxString caption, message;
    wxTEST_DIALOG(ASSERT_TRUE(Command(kIdExport)), ExpectTransferProgress(),
                  ExpectTransferProgress(), ExpectMessageBox(&caption, &message));
    EXPECT_EQ(caption, "Export OK");
    EXPECT_TRUE(Controller([&](ControllerModel& m) { return m.Memory() == *recorded; }));

    ASSERT_TRUE(Command(wxID_EXIT));
    EXPECT_TRUE(PumpUntil([this] { return FrameIsGone(); }));
    if (FrameIsGone())
        m_frame = nullptr;
}

} // namespace
