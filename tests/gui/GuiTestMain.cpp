// Runs the GUI tests inside one wx application that is started once per
// process and never enters its main loop; each test pumps events itself.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/progdlg.h>
#include <wx/timer.h>

namespace {

class TestApp : public wxApp {
public:
    // Skips wxApp's command-line parsing: the arguments are GoogleTest's.
    bool OnInit() override { return true; }

    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override {
        ADD_FAILURE_AT(wxString(file).utf8_str(), line)
            << "wx assertion in " << wxString(func) << ": " << wxString(cond) << " "
            << wxString(msg);
    }
};

// Ends a modal dialog that nobody answers, so that a broken test fails
// instead of hanging. A dialog with its own wx modal loop is cancelled; a
// native message box cannot be, so the process then ends with a failure.
class ModalWatchdog : public wxModalDialogHook, public wxTimer {
public:
    ModalWatchdog() {
        Register();
        Start(500);
    }
    ~ModalWatchdog() override { Unregister(); }

protected:
    // A progress dialog ends by itself once its work is done. The toolkit's
    // own type information does not name that class, so the language's does.
    int Enter(wxDialog* dialog) override {
        if (dynamic_cast<wxGenericProgressDialog*>(dialog))
            return wxID_NONE;
        m_opened[dialog] = std::chrono::steady_clock::now();
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override { m_opened.erase(dialog); }

    void Notify() override {
        auto now = std::chrono::steady_clock::now();
        for (auto& [dialog, opened] : m_opened) {
            if (now - opened < kPatience)
                continue;
            ADD_FAILURE() << "modal dialog \"" << dialog->GetTitle() << "\" left open";
            if (!dialog->IsModal()) {
                std::fprintf(stderr, "unanswered modal dialog \"%s\": giving up\n",
                             static_cast<const char*>(dialog->GetTitle().utf8_str()));
                std::_Exit(EXIT_FAILURE);
            }
            dialog->EndModal(wxID_CANCEL);
        }
    }

private:
    static constexpr std::chrono::seconds kPatience{5};
    std::map<wxDialog*, std::chrono::steady_clock::time_point> m_opened;
};

// Every test starts as on a first run: nothing remembered from the tests
// before it.
class ForgetRememberedSettings : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { wxConfigBase::Get()->DeleteAll(); }
};

void DestroyTopLevelWindows() {
    for (wxWindow* window : wxTopLevelWindows)
        window->Destroy();
    for (int round = 0; round < 100 && !wxTopLevelWindows.empty(); ++round)
        wxTheApp->ProcessIdle();
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery must work without a display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // Quiet, leak-free GTK: settings kept in memory (no dconf or D-Bus) and
    // no accessibility bridge. A value given by the caller wins.
    setenv("GSETTINGS_BACKEND", "memory", 0);
    setenv("NO_AT_BRIDGE", "1", 0);
    // What the editor remembers goes to a scratch file, never to the user's
    // configuration; an editor program started by a test inherits the place.
    std::filesystem::path configDir =
        std::filesystem::temp_directory_path() / ("rv860ze-config-" + std::to_string(getpid()));
    std::filesystem::create_directories(configDir);
    setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
    // So do the backups of controller shows, kept in the user's data folder
    // under HOME.
    std::filesystem::create_directories(configDir / "home");
    setenv("HOME", (configDir / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (configDir / "data").c_str(), 1);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start wx (is DISPLAY set?)\n");
        return EXIT_FAILURE;
    }
    wxConfigBase::Set(new wxFileConfig(wxEmptyString, wxEmptyString,
                                       (configDir / "editor.conf").string(), wxEmptyString,
                                       wxCONFIG_USE_LOCAL_FILE));
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetRememberedSettings);
    int result;
    {
        ModalWatchdog watchdog;
        result = RUN_ALL_TESTS();
    }
    DestroyTopLevelWindows();
    delete wxConfigBase::Set(nullptr);
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::filesystem::remove_all(configDir);
    return result;
}
