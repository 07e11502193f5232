// Input from OLA in the editor's window against a real olad on loopback:
// levels sent to a universe with ola_streaming_client reach the Device DMX
// pane, Grab (g) and Record (r, Enter) store exactly them, and the input
// comes back after olad restarts. Keys go through the X server.

#include "ChannelDisplay.h"
#include "ChannelEditor.h"
#include "CommandIds.h"
#include "GuiTestSupport.h"
#include "ModalTestSupport.h"

#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/aui/aui.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

namespace {

constexpr unsigned kUniverse = 2;

// olad.py's olad, started and stopped by command.
class OladControl {
public:
    OladControl() {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            close(toChild[1]);
            close(fromChild[0]);
            execl(RV_PYTHON, RV_PYTHON, RV_OLAD_SCRIPT, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        m_to = fdopen(toChild[1], "w");
        m_from = fdopen(fromChild[0], "r");
    }
    ~OladControl() {
        if (m_to)
            std::fclose(m_to);
        if (m_from)
            std::fclose(m_from);
        if (m_pid > 0)
            waitpid(m_pid, nullptr, 0);
    }

    // "start" or "stop"; the answer, "ok" once it is done.
    std::string Do(const char* command) {
        if (!m_to || !m_from)
            return "no olad.py";
        std::fprintf(m_to, "%s\n", command);
        std::fflush(m_to);
        char line[512] = {};
        if (!std::fgets(line, sizeof line, m_from))
            return "olad.py ended";
        line[std::strcspn(line, "\n")] = '\0';
        return line;
    }

private:
    pid_t m_pid = -1;
    FILE* m_to = nullptr;
    FILE* m_from = nullptr;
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

DmxLevels Pattern(int offset) {
    DmxLevels levels;
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<std::uint8_t>((i * 7 + offset) % 256);
    return levels;
}

std::string Output(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}

class EditorInputTest : public EditorFrameTest {
protected:
    void SetUp() override {
        ASSERT_EQ(m_olad.Do("start"), "ok");
        EditorFrameTest::SetUp();
        wxTEST_DIALOG(ASSERT_TRUE(Command(kIdInputFromOla)), AnswerText("2"));
    }

    // One frame to the universe, as a desk's node passes it to olad.
    void Send(const DmxLevels& levels) {
        std::string list;
        for (std::uint8_t level : levels)
            list += (list.empty() ? "" : ",") + std::to_string(level);
        std::system(("ola_streaming_client -u " + std::to_string(kUniverse) + " -d " + list +
                     " >/dev/null 2>&1")
                        .c_str());
    }
    // Sends the frame again and again, as a desk does, until the pane shows it.
    bool SendUntilShown(const DmxLevels& levels, int timeoutMs) {
        for (int waited = 0; waited < timeoutMs; waited += 250) {
            Send(levels);
            if (PumpUntil([&] { return DevicePane()->GetLevels() == levels; }, 250))
                return true;
        }
        return false;
    }

    dxChannelDisplay* DevicePane() const {
        return static_cast<dxChannelDisplay*>(wxWindow::FindWindowById(kIdDeviceDisplay, m_frame));
    }
    dxChannelEditor* EditorPane() const {
        return static_cast<dxChannelEditor*>(wxWindow::FindWindowById(kIdChannelEditor, m_frame));
    }
    wxString Caption() const {
        return wxAuiManager::GetManager(m_frame)->GetPane("Device DMX").caption;
    }
    wxString InputStatus() const {
        wxStatusBar* bar = m_frame->GetStatusBar();
        return bar->GetFieldsCount() > 4 ? bar->GetStatusText(4) : wxString();
    }

    void Type(char key) {
        ClickIntoTheEditorPane();
        m_keys.Char(key);
    }
    // Record's key, and Enter in the store step dialog it opens.
    void Record() {
        ClickIntoTheEditorPane();
        ModalScript script({PressEnterInTheDialog(m_keys)});
        m_keys.Char('r');
        ASSERT_TRUE(PumpUntil([&] { return script.Finished() && !ActiveModalDialog(); }, 5000));
    }

    OladControl m_olad;
    wxUIActionSimulator m_keys;
};

} // namespace

TEST_F(EditorInputTest, TheUniversesLevelsAreShownAndGrabThenRecordStoresExactlyThem) {
    const DmxLevels sent = Pattern(3);
    ASSERT_TRUE(SendUntilShown(sent, 8000));
    EXPECT_EQ(Caption(), wxString::FromUTF8("Device DMX \xE2\x80\x94 OLA universe 2"));
    EXPECT_EQ(InputStatus(), "OLA input: universe 2");

    Type('g');
    ASSERT_TRUE(PumpUntil([&] { return EditorPane()->GetLevels() == sent; }));
    Record();
    const int cueList = m_frame->CurCueList(), slot = m_frame->CurStep();
    ASSERT_GE(slot, 0);
    ASSERT_TRUE(m_frame->Files().SaveFile(TempFile("desk.rvz")));

    nlohmann::json dumped = nlohmann::json::parse(
        Output(std::string(RV860ZE_TOOL) + " dump " + TempPath("desk.rvz").string()));
    const auto& levels = dumped.at("cuelists").at(cueList).at(slot).at("levels");
    EXPECT_EQ(levels.get<std::vector<int>>(), std::vector<int>(sent.begin(), sent.end()));

    // Nothing comes any more: the pane keeps the last frame and the status
    // bar says so.
    EXPECT_TRUE(PumpUntil([&] { return InputStatus() == "OLA input: no data for 3 s"; }, 5000));
    EXPECT_EQ(DevicePane()->GetLevels(), sent);
}

TEST_F(EditorInputTest, InputComesBackAfterOladRestarts) {
    ASSERT_TRUE(SendUntilShown(Pattern(1), 8000));
    ASSERT_EQ(m_olad.Do("stop"), "ok");
    EXPECT_TRUE(PumpUntil([&] { return InputStatus() == "OLA input: not running"; }, 5000));
    ASSERT_EQ(m_olad.Do("start"), "ok");
    // The input tries again every few seconds.
    EXPECT_TRUE(SendUntilShown(Pattern(2), 10000));
    EXPECT_EQ(InputStatus(), "OLA input: universe 2");
}
