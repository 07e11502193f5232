// dxCueList on its own: rows follow the slots exactly, whoever changes them.

#include "CueList.h"

#include "GuiTestSupport.h"

#include <memory>
#include <wx/frame.h>

namespace {

// Drives a dxCueList through the CueSlots it was built on and reads the result back from the rows.
// The tests put, delete, clear or assign steps on the slots, and Rows turns what the list then
// shows into Row values to compare. A row's position and its slot are different things throughout:
// the item data carries the slot, and the shown number is the slot plus one. The slots have to
// outlive the lists that show them, which the fixture's teardown order ensures.
struct Row {
    wxString number;
    wxString fade;
    wxString duration;
    int slot;
    bool operator==(const Row& other) const {
        return number == other.number && fade == other.fade && duration == other.duration &&
               slot == other.slot;
    }
};

// The test framework finds this by argument lookup, so it has to stay in Row's namespace. A failed
// comparison then prints readable rows.
void PrintTo(const Row& row, std::ostream* out) {
    *out << "{" << row.number.utf8_str() << " " << row.fade.utf8_str() << " "
         << row.duration.utf8_str() << " slot " << row.slot << "}";
}

class CueListTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "cue list");
        // The frame is the parent and deletes the list with itself, so the fixture keeps plain
        // pointers to both.
        m_list = new dxCueList(m_frame, 6031, *m_slots, wxDefaultPosition, wxSize(200, 100));
        m_frame->Show();
    }
    void TearDown() override {
        // Destroy only queues a top-level window for deletion, and the idle rounds carry it out.
        // The limit of 100 ends the loop if some window stays open.
        m_frame->Destroy();
        for (int round = 0; round < 100 && !wxTopLevelWindows.empty(); ++round)
            wxTheApp->ProcessIdle();
    }

    // Reads the first three columns and the slot from the item data, top row first. The Note
    // column is left out, so the same comparison works with and without it.
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        for (long row = 0; row < m_list->GetItemCount(); ++row)
            rows.push_back({m_list->GetItemText(row, 0), m_list->GetItemText(row, 1),
                            m_list->GetItemText(row, 2),
                            static_cast<int>(m_list->GetItemData(row))});
        return rows;
    }
    std::vector<int> RowSlots() const {
        std::vector<int> slots;
        for (const Row& row : Rows())
            slots.push_back(row.slot);
        return slots;
    }
    // Fade and duration are both 0, so these rows read "0s" in both columns.
    void Put(std::initializer_list<int> slots) {
        for (int slot : slots)
            m_slots->PutStep(slot, 0, 0, Levels(0));
    }

    // Freed with the fixture object, after TearDown has destroyed the list that refers to it.
    std::unique_ptr<CueSlots> m_slots = std::make_unique<CueSlots>();
    wxFrame* m_frame = nullptr;
    dxCueList* m_list = nullptr;
};

} // namespace

TEST_F(CueListTest, NewListIsEmptyWithThreeColumns) {
    EXPECT_EQ(m_list->GetItemCount(), 0);
    EXPECT_EQ(m_list->NextFreeSlot(), 0);
    EXPECT_EQ(m_list->SelectedStep(), -1);
    EXPECT_EQ(m_list->GetFade(42), -1);
    EXPECT_EQ(m_list->GetLevels(0), nullptr);
    ASSERT_EQ(m_list->GetColumnCount(), 3);
    const char* headings[] = {"Nr", "X-Fade", "Duration"};
    const int widths[] = {80, 100, 100};
    for (int column = 0; column < 3; ++column) {
        wxListItem item;
        // GetColumn fills in only the fields named in the mask, so each one checked below has to
        // be asked for.
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH | wxLIST_MASK_FORMAT);
        ASSERT_TRUE(m_list->GetColumn(column, item));
        EXPECT_EQ(item.GetText(), headings[column]);
        EXPECT_EQ(item.GetWidth(), widths[column]);
        EXPECT_EQ(item.GetAlign(), wxLIST_FORMAT_LEFT);
    }
    EXPECT_FALSE(m_list->HasFlag(wxLC_SINGLE_SEL));
}

// A new row goes to the row position of its slot, or to the end of a
// shorter list; rows are never re-sorted.
TEST_F(CueListTest, NewRowsGoToTheirSlotPositionOrTheEnd) {
    struct Case {
        std::vector<int> puts;
        std::vector<int> rowSlots;
    };
    const Case cases[] = {
        {{0, 1, 5, 3}, {0, 1, 5, 3}}, // position 3 lies behind the row of slot 5
        {{0, 1, 5, 2}, {0, 1, 2, 5}}, // position 2 lies between slots 1 and 5
        {{7, 0}, {0, 7}},
        {{9, 8, 7}, {9, 8, 7}},
        {{3, 3, 3}, {3}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty list while the same list and slots stay in use.
        m_slots->ClearSteps();
        // The steps go in one at a time because the order decides the rows. In 9, 8, 7 each slot
        // lies beyond the end of the list and is appended; in 7, 0 the second goes to position 0,
        // ahead of slot 7.
        for (int slot : c.puts)
            Put({slot});
        EXPECT_EQ(RowSlots(), c.rowSlots);
    }
}

TEST_F(CueListTest, RowsShowNumberAndTimesAndFollowReplacement) {
    // Times are in milliseconds, 1500 showing as "1.5s", and negative values are special: a
    // duration of -1 shows "-" and -2 "STOP", and a fade of -3 shows "OFF".
    m_slots->PutStep(0, 0, -1, Levels(0));
    m_slots->PutStep(4, 1500, -2, Levels(0));
    EXPECT_EQ(Rows(), (std::vector<Row>{{"1", "0s", "-", 0}, {"5", "1.5s", "STOP", 4}}));
    m_slots->PutStep(4, -3, 2000, Levels(7));
    EXPECT_EQ(Rows(), (std::vector<Row>{{"1", "0s", "-", 0}, {"5", "OFF", "2.0s", 4}}));
    EXPECT_EQ(*m_list->GetLevels(4), Levels(7));
}

TEST_F(CueListTest, DeleteRemovesOnlyThatRowAndOutOfRangeSlotsAreIgnored) {
    Put({0, 1, 2});
    m_slots->DeleteStep(1);
    EXPECT_EQ(RowSlots(), (std::vector<int>{0, 2}));
    // The second row now belongs to slot 2 and keeps its number 3; deleting a step does not
    // renumber the ones after it.
    EXPECT_EQ(m_list->GetItemText(1), "3");
    // The free slot is the one after the highest in use, not the gap left at 1.
    EXPECT_EQ(m_list->NextFreeSlot(), 3);
    EXPECT_EQ(m_list->GetFade(1), -1);

    // Slots run from 0 to 99, so 100 and -1 lie just outside at either end.
    m_slots->PutStep(100, 0, 0, Levels(0));
    m_slots->PutStep(-1, 0, 0, Levels(0));
    m_slots->DeleteStep(100);
    m_slots->DeleteStep(-1);
    EXPECT_EQ(RowSlots(), (std::vector<int>{0, 2}));
}

TEST_F(CueListTest, HighestSlotUsedLeavesNoFreeSlotAfterIt) {
    Put({99});
    // Slots 0 to 98 are still free, but the search does not wrap round to them.
    EXPECT_EQ(m_list->NextFreeSlot(), -1);
    EXPECT_EQ(m_list->GetItemText(0), "100");
}

TEST_F(CueListTest, SelectedStepIsTheSlotOfTheFirstSelectedRow) {
    Put({0, 1, 5, 3}); // rows: slots 0, 1, 5, 3
    m_list->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(m_list->SelectedStep(), 3);
    // Adds row 2 to the selection without clearing row 3. The topmost selected row counts, not the
    // first one selected or the lowest slot, so the answer changes from slot 3 to slot 5.
    m_list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(m_list->SelectedStep(), 5);
    m_list->SetItemState(2, 0, wxLIST_STATE_SELECTED);
    m_list->SetItemState(3, 0, wxLIST_STATE_SELECTED);
    EXPECT_EQ(m_list->SelectedStep(), -1);
}

// The image reader and a whole-show copy change the slots, not the list.
TEST_F(CueListTest, ChangesMadeToTheSlotsDirectlyShowInTheRows) {
    m_slots->PutStep(2, 100, 200, Levels(1));
    EXPECT_EQ(Rows(), (std::vector<Row>{{"3", "0.1s", "0.2s", 2}}));
    CueSlots other;
    other.PutStep(0, 0, 0, Levels(2));
    *m_slots = other;
    EXPECT_EQ(RowSlots(), (std::vector<int>{0}));
    m_slots->ClearSteps();
    EXPECT_EQ(m_list->GetItemCount(), 0);
}

TEST_F(CueListTest, ListMadeOnUsedSlotsShowsThemAndLetsGoWhenDestroyed) {
    m_slots->PutStep(1, 0, 0, Levels(0));
    auto* second = new dxCueList(m_frame, 6032, *m_slots);
    EXPECT_EQ(second->GetItemCount(), 1);
    // A child window is deleted at once, unlike a frame, so both lists are gone before the next
    // step is put.
    second->Destroy();
    m_list->Destroy();
    m_list = nullptr;
    m_slots->PutStep(3, 0, 0, Levels(0)); // must reach no destroyed list
    EXPECT_TRUE(m_slots->IsUsed(3));
}

// Notes come from outside the list: the Note column appears with the first
// notes, each row shows its own slot's note wherever the row sits, and rows
// put or reordered later keep to the notes last given.
TEST_F(CueListTest, NoteColumnShowsEachSlotsNoteAndFollowsNewNotes) {
    Put({0, 2, 4});
    EXPECT_FALSE(m_list->ShowsNotes());
    // Notes are indexed by slot, not by row: the third text belongs to slot 2, which sits in the
    // second row.
    m_list->SetNotes({"Walk-in", "", "GO on the actor's exit · Ä"});
    ASSERT_EQ(m_list->GetColumnCount(), 4);
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(m_list->GetColumn(3, heading));
    EXPECT_EQ(heading.GetText(), "Note");
    // Reads column 3, so it can be used only once the first notes have added that column.
    auto notes = [this] {
        std::vector<wxString> texts;
        for (long row = 0; row < m_list->GetItemCount(); ++row)
            texts.push_back(m_list->GetItemText(row, 3));
        return texts;
    };
    EXPECT_EQ(notes(),
              (std::vector<wxString>{"Walk-in", wxString::FromUTF8("GO on the actor's exit · Ä"),
                                     ""})); // slot 4 lies beyond the notes given
    EXPECT_EQ(Rows(),
              (std::vector<Row>{{"1", "0s", "0s", 0}, {"3", "0s", "0s", 2}, {"5", "0s", "0s", 4}}));

    // The new notes replace the old ones in the existing column. "Blackout" belongs to slot 1,
    // which has no row yet, so it does not show until that slot is put.
    m_list->SetNotes({"", "Blackout", "", "", "Bows"});
    EXPECT_EQ(m_list->GetColumnCount(), 4);
    EXPECT_EQ(notes(), (std::vector<wxString>{"", "", "Bows"}));
    Put({1});
    // The order names slots from top to bottom. Slot 1 now stands third and brings "Blackout" with
    // it.
    m_list->SetRowOrder({4, 2, 1, 0});
    EXPECT_EQ(notes(), (std::vector<wxString>{"Bows", "", "Blackout", ""}));
    m_slots->PutStep(4, 100, 0, Levels(0)); // a replaced step keeps its note
    EXPECT_EQ(notes().front(), "Bows");
}
