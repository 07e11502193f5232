/*
 * Implements the event pumping, byte file access and editor frame fixture that the GUI tests
 * share. SetUp makes a scratch folder and a visible frame whose file questions are answered from
 * m_answers in order, and TearDown checks that all answers were used before it removes both.
 * Commands are handled synchronously, while selections and real mouse input are followed by
 * pumping, because no main loop runs to deliver their events. The lookups read the frame's live
 * windows and show, so they reflect its state at the moment of the call.
 */
#include "GuiTestSupport.h"

#include "SettingsFile.h"
#include "ShowJson.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

// GoogleTest finds this overload by argument type and uses it to print a wxString as readable text
// in failure messages.
void PrintTo(const wxString& text, std::ostream* out) {
    *out << '"' << text.utf8_str() << '"';
}

// Tests the condition before pumping, so one that already holds costs no wait, and once more at
// the end, so one met in the last round still counts. done() therefore runs at least twice and
// must bear repeating.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    wxStopWatch watch;
    while (!done() && watch.Time() < timeoutMs) {
        wxYield();
        wxMilliSleep(5);
    }
    return done();
}

void Pump(int ms) {
    wxStopWatch watch;
    while (watch.Time() < ms) {
        wxYield();
        wxMilliSleep(5);
    }
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void EditorFrameTest::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep test programs running side by side out of each other's
    // folders.
    m_dir = std::filesystem::temp_directory_path() /
            ("rv860ze-gui-" + std::to_string(getpid()) + "-" + test->name());
    std::filesystem::create_directories(m_dir);

    m_frame = new dxEditorFrame(nullptr, wxID_ANY, "RV860ZE editor");
    m_frame->SetPathAsker([this](const dxFileRequest& request, wxString& path) {
        m_requests.push_back(request);
        if (m_answers.empty()) {
            // A question without a prepared answer fails the test and counts as cancelled, so the
            // frame is not left waiting.
            ADD_FAILURE() << "unexpected file question \"" << request.message << "\"";
            return false;
        }
        path = m_answers.front();
        m_answers.erase(m_answers.begin());
        return !path.empty();
    });
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
}

void EditorFrameTest::TearDown() {
    EXPECT_TRUE(m_answers.empty()) << "the frame did not ask for every prepared file name";
    if (m_frame)
        m_frame->Destroy();
    // Destroy() only schedules the deletion, so idle rounds finish it before the folder is
    // removed.
    for (int round = 0; round < 100 && !wxTopLevelWindows.empty(); ++round)
        wxTheApp->ProcessIdle();
    std::filesystem::remove_all(m_dir);
}

bool EditorFrameTest::Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(m_frame);
    return m_frame->ProcessWindowEvent(event);
}

dxCueList* EditorFrameTest::CueList(int index) const {
    return &m_frame->CueListView(index);
}

CueSlots& EditorFrameTest::Slots(int index) const {
    return m_frame->Document().Show().m_cueLists[index];
}

// Finds the playing row by its background colour, the first that differs from the list's own. The
// result is the slot stored as the row's item data, not the row number.
int EditorFrameTest::PlayingSlot(int index) const {
    dxCueList* list = CueList(index);
    for (long row = 0; row < list->GetItemCount(); ++row)
        // A row never marked has no colour of its own.
        if (wxColour colour = list->GetItemBackgroundColour(row);
            colour.IsOk() && colour != list->GetBackgroundColour())
            return static_cast<int>(list->GetItemData(row));
    return -1;
}

wxAuiNotebook* EditorFrameTest::Notebook() const {
    return dynamic_cast<wxAuiNotebook*>(wxWindow::FindWindowById(6030, m_frame));
}

std::vector<wxString> EditorFrameTest::PageCaptions() const {
    std::vector<wxString> captions;
    for (size_t page = 0; page < Notebook()->GetPageCount(); ++page)
        captions.push_back(Notebook()->GetPageText(page));
    return captions;
}

std::vector<int> EditorFrameTest::PageLists() const {
    std::vector<int> lists;
    // Page windows have the id 6210 plus the cuelist's index: id 6213 is cuelist 3.
    for (size_t page = 0; page < Notebook()->GetPageCount(); ++page)
        lists.push_back(Notebook()->GetPage(page)->GetId() - 6210);
    return lists;
}

void EditorFrameTest::SelectPage(int page) {
    Notebook()->SetSelection(page);
    Pump(10);
}

void EditorFrameTest::SelectRow(int list, long row) {
    CueList(list)->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Pump(10);
}

void EditorFrameTest::SelectOnlyRow(int list, long row) {
    CueList(list)->SelectSteps({});
    SelectRow(list, row);
}

void EditorFrameTest::ClickIntoTheEditorPane() {
    wxWindow* pane = wxWindow::FindWindowById(6063, m_frame);
    wxUIActionSimulator sim;
    sim.MouseMove(pane->GetScreenRect().GetPosition() + wxPoint(20, 20));
    Pump(50);
    sim.MouseClick();
    PumpUntil([] { return wxWindow::FindFocus() != nullptr; });
}

// A failed ASSERT leaves only this function; the calling test runs on unless it checks for fatal
// failures itself.
void EditorFrameTest::WriteToolShow(const std::string& json, const std::filesystem::path& path) {
    auto show = std::make_unique<Show>();
    std::string error;
    ASSERT_TRUE(ApplyShowJson(nlohmann::json::parse(json), *show, error)) << error;
    auto image = std::make_unique<ShowImage>();
    ASSERT_TRUE(::BuildImage(*show, image->data()));
    ASSERT_TRUE(WriteSettingsFile(path.string(), *image, error)) << error;
}
