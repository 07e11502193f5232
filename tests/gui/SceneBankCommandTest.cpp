// File > Export to SceneBank records the cuelist on the selected page.

#include "GuiTestSupport.h"
#include "SceneBankExport.h"

#include <cstring>
#include <wx/filedlg.h>

namespace {

std::uint32_t Word32(const std::vector<std::uint8_t>& bytes, size_t offset) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

} // namespace

TEST_F(EditorFrameTest, SceneBankExportProposesTheNameOfTheCurrentCuelist) {
    ASSERT_TRUE(Command(6029));
    for (int page : {0, 11, 29}) {
        SelectPage(page);
        AnswerPath("");
        ASSERT_TRUE(Command(6002));
    }
    ASSERT_EQ(m_requests.size(), 3u);
    EXPECT_EQ(m_requests[0].defaultFile, "SHOW_01_.S01");
    EXPECT_EQ(m_requests[1].defaultFile, "SHOW_12_.S12");
    EXPECT_EQ(m_requests[2].defaultFile, "SHOW_30_.S30");
    EXPECT_EQ(m_requests[0].message, "Export file");
    EXPECT_EQ(m_requests[0].wildcard, "SceneBank file(*.s*)|*.*");
    EXPECT_EQ(m_requests[0].style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
}

// With the playback pages on, the page after "Fader 5" shows cuelist 13.
TEST_F(EditorFrameTest, SceneBankExportRecordsTheListOnTheSelectedPage) {
    WriteToolShow(R"({"settings": {"upDownPlayback": 1}})", TempPath("updown.rvz"));
    m_frame->Files().LoadFile(TempFile("updown.rvz"));
    ASSERT_TRUE(Command(6025));
    Slots(0).PutStep(0, 0, 3000, Levels(50));
    Slots(12).PutStep(0, 0, 0, Levels(200));
    SelectPage(5);
    ASSERT_EQ(Notebook()->GetPageText(5), "Button Up");

    AnswerPath(TempFile("SHOW_13_.S13"));
    ASSERT_TRUE(Command(6002));
    EXPECT_EQ(m_requests.at(0).defaultFile, "SHOW_13_.S13");

    std::vector<std::uint8_t> file = ReadBytes(TempPath("SHOW_13_.S13"));
    // One full frame of the single step: header, record, end record.
    ASSERT_EQ(file.size(), 420u + 8 + 512 + 8);
    EXPECT_EQ(Word32(file, 0), 420u);
    EXPECT_EQ(Word32(file, 4), file.size());
    EXPECT_EQ(Word32(file, 12), 30u);
    EXPECT_EQ(file[428], 200);
    std::string error;
    ASSERT_TRUE(
        ::ExportSceneBank(m_frame->GetShow().m_cueLists[12], TempPath("core.S13").string(), error));
    EXPECT_EQ(file, ReadBytes(TempPath("core.S13")));
}

TEST_F(EditorFrameTest, SceneBankExportToAnUnwritablePlaceSaysSo) {
    wxString target = TempFile("no-such-folder/SHOW_01_.S01");
    AnswerPath(target);
    wxString caption, message;
    wxTEST_DIALOG(Command(6002), ExpectTransferProgress(), ExpectMessageBox(&caption, &message));
    EXPECT_TRUE(message.Contains(target)) << message;
}

// The recording runs under a progress dialog; Cancel leaves no file, and
// the one that was there stays. Three hours of crossfades over every
// channel take far longer to record than the cancel takes to arrive.
TEST_F(EditorFrameTest, SceneBankExportCanceledLeavesNoFile) {
    for (int slot = 0; slot < 3; ++slot)
        Slots(0).PutStep(slot, 3600000, 3600000, Levels(slot % 2 ? 0 : 255));
    WriteBytes(TempPath("SHOW_01_.S01"), {1, 2, 3});
    AnswerPath(TempFile("SHOW_01_.S01"));
    wxTEST_DIALOG(ASSERT_TRUE(Command(6002)), ExpectTransferProgress(wxID_CANCEL));
    EXPECT_EQ(ReadBytes(TempPath("SHOW_01_.S01")), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(TempPath("")),
                            std::filesystem::directory_iterator()),
              1);
}
