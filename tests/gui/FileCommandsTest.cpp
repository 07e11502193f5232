// New, Open, Save and Save As through the frame: the questions it asks, the
// title, what it writes, and what a failure leaves behind.

#include "GuiTestSupport.h"
#include "ModalTestSupport.h"
#include "ShowJson.h"

#include <cerrno>
#include <cstring>
#include <wx/filedlg.h>
#include <wx/filename.h>

namespace {

// The title of a show without a file. With one, a dash and the file's name follow, without folder
// or extension.
constexpr const char* kTitle = "RV860ze Editor by Tarvo lighting";
constexpr const char* kSettingsWildcard = "RV860ze settings(*.rvz)|*.rvz";
// The order matters to the dialog test below, which picks a type by its index: 0 is rvz and 1 is
// JSON.
constexpr const char* kShowWildcard =
    "RV860ze settings(*.rvz)|*.rvz|RV860ze show as JSON(*.json)|*.json";

// A show touching every part of the image: options, tables, the three
// special sets, steps with times and codes, and cuelists far apart.
std::string RichShowJson() {
    nlohmann::json levels = nlohmann::json::array();
    nlohmann::json mask = nlohmann::json::array();
    nlohmann::json mask16 = nlohmann::json::array();
    for (int channel = 0; channel < 512; ++channel) {
        levels.push_back(channel % 256);
        mask.push_back(channel < 8 ? 255 : 0);
        // Channels 10 and 11 form a 16-bit pair: 1 marks the first and -128 the second.
        mask16.push_back(channel == 9 ? 1 : channel == 10 ? -128 : 0);
    }
    nlohmann::json cuelists = nlohmann::json::array();
    // All 30 lists are created as empty arrays first. Assigning to index 12 of a shorter array
    // would fill the gap with nulls instead.
    for (int c = 0; c < 30; ++c)
        cuelists.push_back(nlohmann::json::array());
    cuelists[0] = {{{"fade", 0}, {"duration", 1000}, {"levels", levels}},
                   {{"fade", 1500}, {"duration", "STOP"}, {"levels", levels}}};
    // 65000 milliseconds is more than a minute, so this step also shows how longer times are
    // displayed: 1:05.
    cuelists[12] = {{{"fade", "OFF"}, {"duration", 65000}, {"levels", levels}}};
    cuelists[29] = {{{"fade", 2000}, {"duration", 5000}, {"levels", levels}}};
    nlohmann::json groups = nlohmann::json::array();
    // The groups run backwards from 31 to 0, so an order that was reset or sorted on the way would
    // show.
    for (int g = 0; g < 32; ++g)
        groups.push_back(31 - g);
    nlohmann::json document = {
        {"settings",
         {{"mergeMode", 2},
          {"operationMode", 1},
          {"fadeTable", 3},
          {"reserved6", 77},
          {"upDownPlayback", 1},
          {"flashButtonsEnabled", 0},
          {"groups", groups},
          {"switchModeBits", 0x80001}}},
        {"preheat", levels},
        {"mask", mask},
        {"mask16", mask16},
        {"cuelists", cuelists},
    };
    return document.dump();
}

class FileCommandsTest : public EditorFrameTest {
protected:
    wxString Title() const { return m_frame->GetTitle(); }
};

} // namespace

TEST_F(FileCommandsTest, FirstSaveAsksForSettingsRvzThenSavesThereWithoutAsking) {
    wxString path = TempFile("settings.rvz");
    // Queued before the command, which takes it in place of a real file dialog and notes the
    // request in m_requests.
    AnswerPath(path);
    ASSERT_TRUE(Command(wxID_SAVE));
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0].message, "Save file");
    EXPECT_EQ(m_requests[0].defaultFile, "settings.rvz");
    EXPECT_EQ(m_requests[0].wildcard, kSettingsWildcard);
    EXPECT_EQ(m_requests[0].style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(Title(), wxString(kTitle) + " - settings");
    EXPECT_EQ(m_frame->FileName(), path);
    // An empty show fills the image too: the file's size does not depend on the number of steps.
    EXPECT_EQ(ReadBytes(TempPath("settings.rvz")).size(), 65536u);

    Slots(3).PutStep(0, 700, 800, Levels(3));
    ASSERT_TRUE(Command(wxID_SAVE));
    // Still one request, so the second Save reused the known path.
    EXPECT_EQ(m_requests.size(), 1u);
    // Loading the file again proves that the new step reached the disk; the list would show it
    // even without a save.
    m_frame->Files().LoadFile(path);
    EXPECT_EQ(CueList(3)->GetFade(0), 700);
}

TEST_F(FileCommandsTest, SaveAsAndOpenProposeTheCurrentFile) {
    wxString first = TempFile("first.rvz");
    wxString second = TempFile("second.rvz");
    AnswerPath(first);
    ASSERT_TRUE(Command(wxID_SAVEAS));
    AnswerPath(second);
    ASSERT_TRUE(Command(wxID_SAVEAS));
    AnswerPath(first);
    ASSERT_TRUE(Command(wxID_OPEN));
    ASSERT_EQ(m_requests.size(), 3u);
    // With no file yet, Save As proposes nothing, whereas a first Save proposes settings.rvz.
    EXPECT_EQ(m_requests[0].defaultFile, "");
    EXPECT_EQ(m_requests[1].message, "Save file");
    EXPECT_EQ(m_requests[1].defaultFile, first);
    EXPECT_EQ(m_requests[1].style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(m_requests[2].message, "Load file");
    // The second Save As made second.rvz the current file, so Open proposes that one.
    EXPECT_EQ(m_requests[2].defaultFile, second);
    EXPECT_EQ(m_requests[2].wildcard, "RV860ze settings(*.rvz)|*.rvz|RV860ze show as JSON(*.json)|"
                                      "*.json|All files (*)|*");
    // Open may only pick an existing file, while the save dialogs ask before overwriting one.
    EXPECT_EQ(m_requests[2].style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(Title(), wxString(kTitle) + " - first");
}

TEST_F(FileCommandsTest, NewForgetsTheFileAndTheShow) {
    // The show sets options, a preheat and steps, so anything New forgot to reset would be left
    // over for the checks below.
    WriteToolShow(RichShowJson(), TempPath("club.rvz"));
    m_frame->Files().LoadFile(TempFile("club.rvz"));
    ASSERT_EQ(Title(), wxString(kTitle) + " - club");

    ASSERT_TRUE(Command(wxID_NEW));
    EXPECT_EQ(Title(), kTitle);
    EXPECT_EQ(m_frame->FileName(), "");
    for (int list = 0; list < 30; ++list)
        EXPECT_EQ(CueList(list)->GetItemCount(), 0) << "list " << list;
    EXPECT_EQ(m_frame->GetShow().m_settings.upDownPlayback, 0);
    // GetPreheat gives null when the show has no preheat, so this tells a removed preheat from a
    // loaded one.
    EXPECT_EQ(m_frame->GetShow().GetPreheat(), nullptr);

    AnswerPath(""); // the next Save asks again
    ASSERT_TRUE(Command(wxID_SAVE));
    // The total is one because LoadFile was called directly and asked nothing.
    EXPECT_EQ(m_requests.size(), 1u);
}

TEST_F(FileCommandsTest, CancelledQuestionsChangeNothing) {
    WriteToolShow(RichShowJson(), TempPath("club.rvz"));
    m_frame->Files().LoadFile(TempFile("club.rvz"));
    // The ids are turned into int because the elements of a braced list must share one type. An
    // empty path stands for a cancelled dialog.
    for (int id : {int{wxID_OPEN}, int{wxID_SAVEAS}, 6002}) {
        AnswerPath("");
        ASSERT_TRUE(Command(id));
        EXPECT_EQ(Title(), wxString(kTitle) + " - club");
        EXPECT_EQ(m_frame->FileName(), TempFile("club.rvz"));
        EXPECT_EQ(CueList(0)->GetItemCount(), 2);
    }
    // The one file in the folder is club.rvz, so none of the cancelled commands wrote anything.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir),
                            std::filesystem::directory_iterator()),
              1);
}

// The show a file built by rv860ze-tool holds appears in the right lists and
// rows, and saving it again gives the tool's bytes back.
TEST_F(FileCommandsTest, ToolBuiltShowOpensIntoItsListsAndSavesByteIdentical) {
    WriteToolShow(RichShowJson(), TempPath("tool.rvz"));
    m_frame->Files().LoadFile(TempFile("tool.rvz"));

    EXPECT_EQ(CueList(0)->GetItemCount(), 2);
    // 1500 milliseconds appears as 1.5s, and the STOP given in the JSON comes back as the same
    // word.
    EXPECT_EQ(CueList(0)->GetItemText(1, 1), "1.5s");
    EXPECT_EQ(CueList(0)->GetItemText(1, 2), "STOP");
    EXPECT_EQ(CueList(12)->GetItemText(0, 1), "OFF");
    EXPECT_EQ(CueList(12)->GetItemText(0, 2), "1:05");
    EXPECT_EQ(CueList(29)->GetItemText(0), "1");
    EXPECT_EQ(CueList(29)->GetItemText(0, 1), "2.0s");
    // An empty cuelist comes back empty, although the file holds its
    // placeholder step, and the next step it takes is step 1.
    EXPECT_EQ(CueList(5)->GetItemCount(), 0);
    // The placeholder must not count as a used slot, or the first step added to an empty list
    // would become step 2.
    EXPECT_EQ(CueList(5)->NextFreeSlot(), 0);

    AnswerPath(TempFile("editor.rvz"));
    ASSERT_TRUE(Command(wxID_SAVEAS));
    // Comparing bytes also covers what no list shows, such as the groups and the reserved6 value
    // of 77.
    EXPECT_EQ(ReadBytes(TempPath("editor.rvz")), ReadBytes(TempPath("tool.rvz")));
}

// Steps entered through the cue lists save exactly as the tool builds the
// same show from JSON.
TEST_F(FileCommandsTest, StepsEnteredInTheEditorSaveAsTheToolBuildsThem) {
    DmxLevels levels = Levels(0);
    // The first and last channels differ from the rest, so levels shifted by one or cut short
    // would change the bytes.
    levels[0] = 255;
    levels[511] = 17;
    Slots(0).PutStep(0, 2000, 5000, levels);
    // The codes match the words in the JSON below: -2 is STOP and -1 is "-".
    Slots(0).PutStep(1, 0, -2, levels);
    Slots(7).PutStep(0, 100, -1, Levels(200));
    AnswerPath(TempFile("editor.rvz"));
    ASSERT_TRUE(Command(wxID_SAVE));

    nlohmann::json cuelists = nlohmann::json::array();
    // Lists without steps are given as empty arrays, so the tool has to fill them just as the
    // editor does.
    for (int c = 0; c < 30; ++c)
        cuelists.push_back(nlohmann::json::array());
    nlohmann::json levelsJson(std::vector<int>(levels.begin(), levels.end()));
    cuelists[0] = {{{"fade", 2000}, {"duration", 5000}, {"levels", levelsJson}},
                   {{"fade", 0}, {"duration", "STOP"}, {"levels", levelsJson}}};
    cuelists[7] = {{{"fade", 100}, {"duration", "-"}, {"levels", std::vector<int>(512, 200)}}};
    WriteToolShow(nlohmann::json{{"cuelists", cuelists}}.dump(), TempPath("tool.rvz"));
    EXPECT_EQ(ReadBytes(TempPath("editor.rvz")), ReadBytes(TempPath("tool.rvz")));
}

TEST_F(FileCommandsTest, ShortFileIsRefusedWithAMessageAndLongFileLoadsItsStart) {
    WriteToolShow(RichShowJson(), TempPath("club.rvz"));
    std::vector<std::uint8_t> image = ReadBytes(TempPath("club.rvz"));

    // One byte less than a whole image, 65535 instead of 65536, is the longest file that must
    // still be refused.
    std::vector<std::uint8_t> shortFile(image.begin(), image.end() - 1);
    WriteBytes(TempPath("short.rvz"), shortFile);
    wxString caption, message;
    wxTEST_DIALOG(m_frame->Files().LoadFile(TempFile("short.rvz")),
                  ExpectMessageBox(&caption, &message));
    EXPECT_TRUE(message.Contains(TempFile("short.rvz"))) << message;
    EXPECT_EQ(Title(), kTitle);
    // Nothing of the refused file may appear, not even the steps that its first 65535 bytes hold.
    EXPECT_EQ(CueList(0)->GetItemCount(), 0);

    std::vector<std::uint8_t> longFile = image;
    // Adds 4464 bytes behind the 65536 of the image. They are ignored on loading and must not turn
    // up in the file saved below.
    longFile.resize(70000, 0x5A);
    WriteBytes(TempPath("long.rvz"), longFile);
    m_frame->Files().LoadFile(TempFile("long.rvz"));
    EXPECT_EQ(Title(), wxString(kTitle) + " - long");
    EXPECT_EQ(CueList(0)->GetItemCount(), 2);
    AnswerPath(TempFile("again.rvz"));
    ASSERT_TRUE(Command(wxID_SAVEAS));
    EXPECT_EQ(ReadBytes(TempPath("again.rvz")), image);
}

TEST_F(FileCommandsTest, MissingFileIsReportedWithNameAndReasonAndChangesNothing) {
    // A show is loaded first, so that the failed load has a title, a file name and steps that it
    // could damage.
    WriteToolShow(RichShowJson(), TempPath("club.rvz"));
    m_frame->Files().LoadFile(TempFile("club.rvz"));
    wxString missing = TempFile("gone.rvz");
    wxString caption, message;
    wxTEST_DIALOG(m_frame->Files().LoadFile(missing), ExpectMessageBox(&caption, &message));
    EXPECT_EQ(caption, "File Error");
    EXPECT_TRUE(message.StartsWith("The show was not loaded.\n")) << message;
    EXPECT_TRUE(message.Contains(missing)) << message;
    // The system's own wording for a missing file has to be part of the message, next to the name.
    EXPECT_TRUE(message.Contains(std::strerror(ENOENT))) << message;
    EXPECT_EQ(Title(), wxString(kTitle) + " - club");
    EXPECT_EQ(m_frame->FileName(), TempFile("club.rvz"));
    EXPECT_EQ(CueList(0)->GetItemCount(), 2);
}

TEST_F(FileCommandsTest, HostileJsonShowsAreRefusedAndTheShowKept) {
    WriteToolShow(RichShowJson(), TempPath("club.rvz"));
    m_frame->Files().LoadFile(TempFile("club.rvz"));
    std::string rich = RichShowJson();
    // Each text fails in its own way: 1e400 is beyond the range of a double, and 100000 open
    // brackets would exhaust a recursive reader. The two texts with NUL bytes state their lengths,
    // 17 and 6, since a plain literal would end at the first NUL.
    const std::pair<const char*, std::string> cases[] = {
        {"beyond a double", R"({"cuelists": [[{"fade": 1e400}]]})"},
        {"huge integer", R"({"settings": {"mergeMode": 123456789012345678901234567890}})"},
        {"deep nesting", "{\"cuelists\": " + std::string(100000, '[')},
        {"cut off", rich.substr(0, rich.size() / 2)},
        {"NUL bytes", std::string("{\"cuelists\": [\0]}", 17)},
        {"UTF-16", std::string("\xFF\xFE{\0}\0", 6)},
        {"empty", ""},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // The same file is overwritten in each round and written as bytes, so embedded NULs reach
        // the reader unchanged.
        WriteBytes(TempPath("hostile.json"), std::vector<std::uint8_t>(text.begin(), text.end()));
        wxString caption, message;
        wxTEST_DIALOG(EXPECT_FALSE(m_frame->Files().LoadFile(TempFile("hostile.json"))),
                      ExpectMessageBox(&caption, &message));
        EXPECT_EQ(caption, "File Error");
        EXPECT_TRUE(message.Contains(TempFile("hostile.json"))) << message;
        EXPECT_EQ(Title(), wxString(kTitle) + " - club");
        // Two steps in the first list show that the old show survived, which requires reading the
        // new one completely before replacing anything.
        EXPECT_EQ(CueList(0)->GetItemCount(), 2);
    }
}

TEST_F(FileCommandsTest, FailedSaveSaysSoAndKeepsTitleAndFile) {
    // This save succeeds and gives the frame a title and a file name that the failed one must
    // leave alone.
    m_frame->Files().SaveFile(TempFile("kept.rvz"));
    // The folder does not exist, so the file cannot be created.
    wxString target = TempFile("no-such-folder/other.rvz");
    wxString caption, message;
    wxTEST_DIALOG(m_frame->Files().SaveFile(target), ExpectMessageBox(&caption, &message));
    EXPECT_TRUE(message.Contains("not saved")) << message;
    EXPECT_TRUE(message.Contains(target)) << message;
    EXPECT_EQ(Title(), wxString(kTitle) + " - kept");
    EXPECT_EQ(m_frame->FileName(), TempFile("kept.rvz"));
}

TEST_F(FileCommandsTest, ShowWithTooManyStepsIsNotSaved) {
    // Two full lists take 200 steps, and each of the other 28 lists takes one for its placeholder.
    // That gives the 228 in the message, against the 125 that fit.
    for (int slot = 0; slot < 100; ++slot) {
        Slots(0).PutStep(slot, 0, 0, Levels(1));
        Slots(1).PutStep(slot, 0, 0, Levels(2));
    }
    // Save offers the JSON form instead; declined, nothing is written.
    wxString caption, message;
    wxTEST_DIALOG(EXPECT_FALSE(m_frame->Files().SaveFile(TempFile("big.rvz"))),
                  ExpectMessageBox(&caption, &message));
    EXPECT_EQ(caption, "Too Many Steps");
    EXPECT_TRUE(message.StartsWith("The show takes 228 steps; a show file holds at most 125."))
        << message;
    // The steps are counted before the file is opened, so not even an empty file may be left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(TempPath("big.rvz")));
    EXPECT_EQ(Title(), kTitle);
    EXPECT_FALSE(m_frame->Files().BuildImage(nullptr)); // no buffer: no message either
}

// A name typed without a dot gets the extension, so that Open finds the file
// again; a file that the extension names is not replaced without asking.
TEST_F(FileCommandsTest, TypedNamesWithoutExtensionGetOne) {
    Slots(0).PutStep(0, 0, 1000, Levels(9));
    // The path is used as typed, without the extension that a file dialog might add, so completing
    // it is left to the program.
    AnswerPath(TempFile("mine"));
    ASSERT_TRUE(Command(wxID_SAVE));
    EXPECT_EQ(ReadBytes(TempPath("mine.rvz")).size(), 65536u);
    EXPECT_FALSE(std::filesystem::exists(TempPath("mine")));
    EXPECT_EQ(m_frame->FileName(), TempFile("mine.rvz"));

    // A name that already has an extension is kept, even an unfamiliar one.
    AnswerPath(TempFile("kept.show"));
    ASSERT_TRUE(Command(wxID_SAVEAS));
    EXPECT_TRUE(std::filesystem::exists(TempPath("kept.show")));

    // Three bytes are enough to tell the old file from a saved one, which would have 65536.
    WriteBytes(TempPath("old.rvz"), {1, 2, 3});
    AnswerPath(TempFile("old"));
    {
        // The name answered was "old", which does not exist, so an overwrite prompt for it would
        // not have warned about old.rvz. The question has to come after the extension is added.
        MessageBoxAnswerer no(wxID_NO);
        ASSERT_TRUE(Command(wxID_SAVEAS));
        EXPECT_EQ(no.messages, std::vector<wxString>{"old.rvz already exists.\nDo you want to "
                                                     "replace it?"});
    }
    EXPECT_EQ(ReadBytes(TempPath("old.rvz")).size(), 3u);

    AnswerPath(TempFile("rec"));
    // This command completes a bare name with its own extension, S01, but keeps a typed .bin just
    // as Save keeps .show.
    ASSERT_TRUE(Command(6002));
    EXPECT_TRUE(std::filesystem::exists(TempPath("rec.S01")));
    AnswerPath(TempFile("rec.bin"));
    ASSERT_TRUE(Command(6002));
    EXPECT_TRUE(std::filesystem::exists(TempPath("rec.bin")));
}

// Save names the steps whose times the file cannot hold before it writes;
// Cancel writes nothing, OK writes the longest time the file holds.
TEST_F(FileCommandsTest, SaveNamesTheStepsItShortens) {
    Slots(0).PutStep(0, 0, 1000, Levels(9));
    // The longest time is 6553200 milliseconds, 1h49:13 in the message. This duration is far above
    // it, and the fade of 6553300 below exceeds it by just a tenth of a second.
    Slots(0).PutStep(1, 0, 7000000, Levels(9));
    Slots(2).PutStep(0, 6553300, 1000, Levels(9));
    {
        // Lives in its own block so that it no longer answers when the second save asks again.
        MessageBoxAnswerer cancel(wxID_CANCEL);
        m_frame->Files().SaveFile(TempFile("long.rvz"));
        ASSERT_EQ(cancel.messages.size(), 1u);
        EXPECT_EQ(cancel.messages[0], "The show file and the controller hold times up to "
                                      "1h49:13.\nThese steps are written with that time:\n"
                                      "Cuelist 1: step 2\nCuelist 3: step 1");
    }
    // The question comes before writing, so Cancel leaves no file.
    EXPECT_FALSE(std::filesystem::exists(TempPath("long.rvz")));
    MessageBoxAnswerer ok(wxID_OK);
    m_frame->Files().SaveFile(TempFile("long.rvz"));
    EXPECT_EQ(ok.messages.size(), 1u);
    m_frame->Files().LoadFile(TempFile("long.rvz"));
    // Both times come back at the limit, one from a duration and one from a fade, while the step
    // within the limit keeps its 1000.
    EXPECT_EQ(CueList(0)->GetDuration(1), 6553200);
    EXPECT_EQ(CueList(2)->GetFade(0), 6553200);
    EXPECT_EQ(CueList(0)->GetDuration(0), 1000);
}

// Fills in the next file dialog as a person would and presses Save. The
// toolkit's file dialog is native and not among the top-level windows, so
// it is found through the modal hook and answered from the event loop.
// The native dialog loads its folder in the background and may clear the
// name while it does, so the choices are made again until the dialog
// reports all of them, as a person would look before pressing Save.
class FileDialogAnswer : public wxModalDialogHook, public wxTimer {
public:
    FileDialogAnswer(const std::filesystem::path& dir, const wxString& name, int filter)
        : m_dir(dir.string()), m_name(name), m_filter(filter) {
        // Registered on construction, so the object must exist before the dialog is opened.
        Register();
    }
    ~FileDialogAnswer() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override {
        // Null for any other kind of dialog, which then opens normally and is left alone.
        m_dialog = dynamic_cast<wxFileDialog*>(dialog);
        // Starts a fresh count, so that an earlier dialog does not use up the looks of this one.
        m_looks = 0;
        if (m_dialog)
            Start(50);
        // wxID_NONE lets the dialog really open; any other result would answer it unseen.
        return wxID_NONE;
    }
    // The dialog may be destroyed after this, so the timer stops and the pointer is dropped before
    // another tick could use it.
    void Exit(wxDialog*) override {
        Stop();
        m_dialog = nullptr;
    }
    void Notify() override {
        if (!m_dialog)
            return;
        // Gives up after 200 looks, about ten seconds at one every 50 milliseconds, and presses
        // Save anyway. The test then fails on the wrong name instead of hanging.
        if (ShowsTheChoices() || ++m_looks > kMostLooks) {
            // Stopped first, so that no further tick ends the same dialog twice.
            Stop();
            m_dialog->EndModal(wxID_OK);
            return;
        }
        // The name is set last, because changing the folder or the type may clear or alter it.
        m_dialog->SetDirectory(m_dir);
        m_dialog->SetFilterIndex(m_filter);
        m_dialog->SetFilename(m_name);
    }

private:
    static constexpr int kMostLooks = 200;

    bool ShowsTheChoices() const {
        wxFileName shown(m_dialog->GetPath());
        // The first look never counts, so the choices are made at least once even if the dialog
        // happens to open with the right values.
        return m_looks > 0 && shown.GetFullName() == m_name &&
               wxFileName::DirName(shown.GetPath()).SameAs(wxFileName::DirName(m_dir)) &&
               m_dialog->GetFilterIndex() == m_filter;
    }

    wxString m_dir;
    wxString m_name;
    int m_filter;
    int m_looks = 0;
    // Set only while a file dialog is open, which Notify relies on.
    wxFileDialog* m_dialog = nullptr;
};

// In the real save dialog, the file type chosen names the extension of a
// name typed without one; a name with its own extension is kept.
TEST_F(FileCommandsTest, SaveDialogCompletesTheNameWithTheChosenType) {
    // A bare name must follow the chosen type, so "mine" ends in .json under filter 1 and in .rvz
    // under filter 0. "kept.show" stays as typed although JSON is chosen.
    struct Case {
        int filter;
        const char* typed;
        const char* expected;
    } cases[] = {{1, "mine", "mine.json"}, {0, "mine", "mine.rvz"}, {1, "kept.show", "kept.show"}};
    for (const Case& c : cases) {
        FileDialogAnswer answer(m_dir, c.typed, c.filter);
        wxString path;
        // The overwrite prompt is left out, so no second question can interrupt the dialog being
        // answered.
        ASSERT_TRUE(AskPathWithDialog(m_frame, {"Save file", "", kShowWildcard, wxFD_SAVE}, path));
        EXPECT_EQ(wxFileName(path).GetFullName(), wxString(c.expected)) << c.typed;
    }
    // A type that matches every file names no extension.
    EXPECT_EQ(FilterExtension("All files (*)|*", 0), "");
    // The wildcard holds two types, 0 and 1, so index 2 is past the end and has to give an empty
    // extension.
    EXPECT_EQ(FilterExtension(kShowWildcard, 2), "");
}
