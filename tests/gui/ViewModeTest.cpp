// The page sets of the six view modes, with and without the Up/Down/Store
// playback pages.

#include "GuiTestSupport.h"

#include <wx/menu.h>

namespace {

// A page is its caption plus the zero-based index of the cuelist it shows. Both must match for two
// pages to be equal, so comparing two vectors of pages also checks their order and number.
struct Page {
    wxString caption;
    int list;
    bool operator==(const Page& other) const {
        return caption == other.caption && list == other.list;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Page.
// A failure then reads "Button Up->12" instead of raw bytes.
void PrintTo(const Page& page, std::ostream* out) {
    *out << page.caption.utf8_str() << "->" << page.list;
}

// count pages "format" numbered from firstNumber, showing lists from firstList.
std::vector<Page> Run(const char* format, int firstNumber, int firstList, int count) {
    std::vector<Page> pages;
    // Caption number and list index advance together but may start apart: "Fader %d", 21, 20, 10
    // gives "Fader 21" on list 20 up to "Fader 30" on list 29.
    for (int i = 0; i < count; ++i)
        pages.push_back({wxString::Format(format, firstNumber + i), firstList + i});
    return pages;
}

std::vector<Page> Join(std::initializer_list<std::vector<Page>> parts) {
    std::vector<Page> pages;
    for (const auto& part : parts)
        pages.insert(pages.end(), part.begin(), part.end());
    return pages;
}

const std::vector<Page> kUpDownOutStore = {
    {"Button Up", 12}, {"Button Down", 13}, {"Button Out", 14}, {"Button Store", 15}};
// Without "Button Out", index 14 is skipped and "Button Store" stays on list 15.
const std::vector<Page> kUpDownStore = {
    {"Button Up", 12}, {"Button Down", 13}, {"Button Store", 15}};

// mode is the menu command's id. upDownPages follow the mode's own pages when the setting is on;
// an empty vector means the setting changes nothing in that mode.
struct ViewModeCase {
    int mode;
    std::vector<Page> pages;
    std::vector<Page> upDownPages;
};

// The order counts: a test below takes entry 1 as mode 6025. The two Up/Down vectors are copied in
// here, so they must be defined earlier in this file.
const std::vector<ViewModeCase> kViewModes = {
    {6024, Run("Button %d", 1, 0, 12), kUpDownOutStore},
    {6025, Run("Fader %d", 1, 0, 5), kUpDownStore},
    {6026, Join({Run("Button %d", 1, 0, 6), Run("Fader %d", 1, 6, 3)}), kUpDownStore},
    {6027, Run("Contact %d", 1, 0, 12), {}},
    {6028, Join({Run("Button %d", 1, 0, 20), Run("Fader %d", 21, 20, 10)}), {}},
    {6029, Run("Memory %d", 1, 0, 30), {}},
};

class ViewModeTest : public EditorFrameTest {
protected:
    // Captions and lists are matched by index, so both helpers must report the pages in the same
    // order.
    std::vector<Page> Pages() const {
        std::vector<Page> pages;
        std::vector<wxString> captions = PageCaptions();
        std::vector<int> lists = PageLists();
        for (size_t i = 0; i < captions.size(); ++i)
            pages.push_back({captions[i], lists[i]});
        return pages;
    }

    // Settings come with a show; only choosing a view mode again shows them.
    void OpenShowWithUpDownPlayback(bool on) {
        std::filesystem::path path = TempPath(on ? "updown.rvz" : "plain.rvz");
        WriteToolShow(on ? R"({"settings": {"upDownPlayback": 1}})" : "{}", path);
        m_frame->Files().LoadFile(path.string());
        ASSERT_EQ(m_frame->GetShow().m_settings.upDownPlayback, on ? 1 : 0);
    }
};

} // namespace

TEST_F(ViewModeTest, EachModeShowsItsPagesWithAndWithoutUpDownPlayback) {
    for (bool upDown : {false, true}) {
        OpenShowWithUpDownPlayback(upDown);
        for (const ViewModeCase& mode : kViewModes) {
            SCOPED_TRACE(testing::Message() << "mode " << mode.mode << " upDown " << upDown);
            ASSERT_TRUE(Command(mode.mode));
            std::vector<Page> expected = mode.pages;
            if (upDown)
                expected.insert(expected.end(), mode.upDownPages.begin(), mode.upDownPages.end());
            EXPECT_EQ(Pages(), expected);
            // The table's highest list index is 29. A list without a page in this mode must not be
            // left on screen; those with a page are not checked.
            for (int list = 0; list < 30; ++list) {
                bool isPage = std::any_of(expected.begin(), expected.end(),
                                          [&](const Page& page) { return page.list == list; });
                if (!isPage) {
                    EXPECT_FALSE(CueList(list)->IsShownOnScreen()) << "list " << list;
                }
            }
        }
    }
}

TEST_F(ViewModeTest, ChangingTheModeSelectsTheFirstPageWithNoCurrentStep) {
    OpenShowWithUpDownPlayback(true);
    ASSERT_TRUE(Command(6025));
    Slots(12).PutStep(0, 0, 0, Levels(1));
    // Five faders take pages 0 to 4, so the first Up/Down page is 5.
    SelectPage(5); // "Button Up", the list of index 12
    ASSERT_EQ(m_frame->CurCueList(), 12);
    SelectRow(12, 0);
    ASSERT_EQ(m_frame->CurStep(), 0);

    // Mode 6026 also has a page for list 12, so landing on list 0 shows a real reset and not just
    // the loss of the old page.
    ASSERT_TRUE(Command(6026));
    EXPECT_EQ(Notebook()->GetSelection(), 0);
    EXPECT_EQ(m_frame->SelectedCueList(), 0);
    EXPECT_EQ(m_frame->CurCueList(), 0);
    EXPECT_EQ(m_frame->CurStep(), -1);
}

TEST_F(ViewModeTest, ModeChangesKeepEveryStepOfEveryCuelist) {
    ASSERT_TRUE(Command(6029));
    // Slot and fade vary with the list, so mixed-up lists would show: list 7 gets slot 1 and a
    // fade of 700.
    for (int list = 0; list < 30; ++list)
        Slots(list).PutStep(list % 3, 100 * list, 500, Levels(list));
    // This mode has pages for at most eight of the thirty lists; the steps of the others must
    // survive without one.
    ASSERT_TRUE(Command(6025));
    ASSERT_TRUE(Command(6029));
    for (int list = 0; list < 30; ++list) {
        EXPECT_EQ(CueList(list)->GetItemCount(), 1) << "list " << list;
        EXPECT_EQ(CueList(list)->GetFade(list % 3), 100 * list) << "list " << list;
    }
}

// Open and New lay the pages out for the show they bring, and no step of
// the show before stays current.
TEST_F(ViewModeTest, OpenAndNewFollowTheNewShowAndForgetTheOldStep) {
    ASSERT_TRUE(Command(6025));
    // The list's only step sits in slot 3 but is shown in row 0, so selecting row 0 must give
    // current step 3.
    Slots(1).PutStep(3, 0, 0, Levels(1));
    SelectPage(1);
    SelectRow(1, 0);
    ASSERT_EQ(m_frame->CurStep(), 3);

    OpenShowWithUpDownPlayback(true);
    EXPECT_EQ(Pages(), Join({kViewModes[1].pages, kUpDownStore}));
    EXPECT_EQ(Notebook()->GetSelection(), 0);
    EXPECT_EQ(m_frame->CurCueList(), 0);
    EXPECT_EQ(m_frame->CurStep(), -1);

    SelectPage(5); // "Button Up"
    Slots(12).PutStep(0, 0, 0, Levels(1));
    SelectRow(12, 0);
    ASSERT_EQ(m_frame->CurStep(), 0);
    // New drops the Up/Down pages, the selected one among them, but keeps mode 6025.
    ASSERT_TRUE(Command(wxID_NEW));
    EXPECT_EQ(Pages(), kViewModes[1].pages);
    EXPECT_EQ(m_frame->CurCueList(), 0);
    EXPECT_EQ(m_frame->CurStep(), -1);
}

TEST_F(ViewModeTest, TheMenuMarksTheActiveMode) {
    wxMenuBar* bar = m_frame->GetMenuBar();
    // Collects each checked mode, so comparing with a single id also proves that no second one is
    // marked.
    auto marked = [bar] {
        std::vector<int> modes;
        for (const ViewModeCase& mode : kViewModes) {
            EXPECT_TRUE(bar->FindItem(mode.mode)->IsRadio()) << mode.mode;
            if (bar->IsChecked(mode.mode))
                modes.push_back(mode.mode);
        }
        return modes;
    };
    EXPECT_EQ(marked(), std::vector<int>{6024});
    ASSERT_TRUE(Command(6027));
    EXPECT_EQ(marked(), std::vector<int>{6027});
    ASSERT_TRUE(Command(wxID_NEW));
    EXPECT_EQ(marked(), std::vector<int>{6027});
}
