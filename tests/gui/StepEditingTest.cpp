// The step editing commands without a window: a real show document, a
// plain selection, an Editor pane of plain levels, and answers scripted in
// place of the dialogs and message boxes. Each command is checked with what
// it asked, what it left in the show, and what its one undo entry brings
// back.

#include "StepEditing.h"

#include "Prompter.h"
#include "ShowDocument.h"
#include "StepRearrange.h"
#include "TestLevels.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

// The current place and the selected rows as plain values; the current
// step's row is selected as the workspace highlights it.
class PlainSelection : public dxStepSelection {
public:
    explicit PlainSelection(const Show& show) : m_show(show) {}

    // Moves the current place only when the shown page differs from the current cuelist. While the
    // two agree, the step stays as the test set it, even if other rows are selected.
    int FollowSelectedPage(StartStep start) override {
        if (page != cueList) {
            int step = -1;
            // The first in selection order counts, not the lowest slot: rows {3, 1} give slot 3.
            // With no selected row the step stays -1.
            if (start == StartStep::kFirstSelected && !selected[page].empty())
                step = selected[page].front();
            else if (start == StartStep::kNextFree)
                step = m_show.m_cueLists[page].NextFreeSlot();
            SetCurrent(page, step);
        }
        return cueList;
    }
    int CurCueList() const override { return cueList; }
    int CurStep() const override { return step; }
    // A slot that is already among the selected rows keeps the whole selection; another slot
    // becomes the only selected row. With rows {1, 3}, slot 3 leaves both selected and slot 2
    // leaves {2}. A negative slot clears the rows.
    void SetCurrent(int list, int slot) override {
        cueList = list;
        step = slot;
        std::vector<int>& rows = selected[list];
        if (slot < 0)
            rows.clear();
        else if (std::find(rows.begin(), rows.end(), slot) == rows.end())
            rows = {slot};
    }
    // Looks the cuelist up with find because operator[] would add an entry, which a const method
    // cannot do. A cuelist without an entry has no selected rows.
    std::vector<int> SelectedSteps(int list) const override {
        auto rows = selected.find(list);
        return rows == selected.end() ? std::vector<int>{} : rows->second;
    }
    // Replaces the rows in the order given and leaves the current cuelist and step alone, so a
    // test that needs both sets the step as well.
    void SelectSteps(int list, const std::vector<int>& slots) override { selected[list] = slots; }
    // Drops the rows of every cuelist; the current step stays until SetCurrent changes it.
    void DeselectSteps() override { selected.clear(); }
    wxString CueListName(int list) const override {
        return wxString::Format("Cuelist %d", list + 1);
    }

    // Tests set this directly to show another cuelist; cueList lags behind until
    // FollowSelectedPage is called.
    int page = 0;
    int cueList = 0;
    // A slot counted from 0, with -1 for no step.
    int step = -1;
    std::map<int, std::vector<int>> selected;

private:
    const Show& m_show;
};

// Keeps the current place; the rows of a cuelist are its used slots.
class PlaceKeeper : public dxViewKeeper {
public:
    explicit PlaceKeeper(PlainSelection& selection) : m_selection(selection) {}

    // Only the cuelist and the step are captured. The selected rows are left out, so RestoreView
    // does not bring them back.
    dxViewState CaptureView() const override {
        dxViewState view;
        view.cueList = m_selection.cueList;
        view.curStep = m_selection.step;
        return view;
    }
    std::vector<int> RowSlotsOf(int cueList) const override {
        return UsedSlots(show->m_cueLists[cueList]);
    }
    // Writes the two fields directly, since SetCurrent would also change the selected rows.
    void RestoreView(const dxViewState& view) override {
        m_selection.cueList = view.cueList;
        m_selection.step = view.curStep;
    }
    // There is nothing to update: RowSlotsOf reads the show afresh on each call.
    void FollowEdit(const ShowEdit&) override {}

    // A pointer, because the keeper is built before the document that owns the show. SetUp fills
    // it in, and RowSlotsOf must not be called earlier.
    const Show* show = nullptr;

private:
    PlainSelection& m_selection;
};

// The Editor pane as levels and where they came from.
class PlainEditor : public dxEditorLevels {
public:
    explicit PlainEditor(const PlainSelection& selection) : m_selection(selection) {}

    const DmxLevels& EditedLevels() const override { return levels; }
    // Copies the levels and then notes their source. For a step, the source is the current place
    // at this moment, so the place must be set before the levels are loaded.
    void LoadLevels(EditorHolds from, const DmxLevels& loaded) override {
        levels = loaded;
        NoteEditorHolds(from);
    }
    // Changes the source without touching the levels. Sources other than a step get the pair (-1,
    // -1), which matches no slot.
    void NoteEditorHolds(EditorHolds from) override {
        holds = from;
        step = from == EditorHolds::kStep ? std::make_pair(m_selection.cueList, m_selection.step)
                                          : std::make_pair(-1, -1);
    }
    bool EditorHoldsStep(int cueList, int slot) const override {
        return holds == EditorHolds::kStep && step == std::make_pair(cueList, slot);
    }
    // Decides by comparing levels whether the held step is still in its slot. If the pane holds
    // slot 1 at level 11 and closing a gap puts level 12 there, or the slot is now free, the
    // pane's levels become new levels; the levels themselves stay.
    void FollowMovedSteps(int cueList, const CueSlots& slots) override {
        const DmxLevels* held = slots.GetLevels(step.second);
        if (holds == EditorHolds::kStep && step.first == cueList && (!held || *held != levels))
            holds = EditorHolds::kNewLevels;
    }

    // 77 lies outside the levels 10 to 15 of the slots 0 to 5 whose order the tests check, so a
    // step stored from the pane stands out.
    DmxLevels levels = Levels(77);
    EditorHolds holds = EditorHolds::kNothing;
    std::pair<int, int> step{-1, -1};

private:
    const PlainSelection& m_selection;
};

// Plays the user: questions take their answers from the front of a queue, and both questions and
// messages are kept for the test to check.
class ScriptedPrompter : public dxPrompter {
public:
    bool AskPath(const dxFileRequest&, wxString&) override { return false; }
    int Ask(const dxQuestion& question) override {
        asked.push_back(question);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and this method must
        // return one. The test fails, and the command goes on as if the user had cancelled.
        EXPECT_FALSE(answers.empty()) << "unexpected question: " << question.message;
        if (answers.empty())
            return wxID_CANCEL;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Tell(const wxString& message, const wxString& caption) override {
        // Caption and message are joined so that one comparison checks both, as in "Insert Step:
        // Inserting a step would ...".
        told.push_back(caption + ": " + message);
    }

    std::deque<int> answers;
    std::vector<dxQuestion> asked;
    std::vector<wxString> told;
};

// Answers the step dialog (none: cancelled) and the cuelist choice.
class ScriptedWindow : public dxEditingWindow {
public:
    // The proposal is kept before the answer is looked at, so a cancelled dialog counts as asked
    // too.
    bool AskStep(const dxStepProposal& proposal, dxStepAnswer& answer) override {
        proposals.push_back(proposal);
        if (!stepAnswer)
            return false;
        answer = *stepAnswer;
        return true;
    }
    // The result is an index into the offered names, not a cuelist number. The current cuelist is
    // not offered: with cuelist 1 current, index 0 is cuelist 2.
    int ChooseCueList(const wxString&, const wxString&, const wxArrayString& offered) override {
        choices = offered;
        return choice;
    }
    bool AskFineChannels(Mask16Table& table) override {
        table = fineTable;
        return true;
    }
    void ShowEditingMessage(const wxString& text) override { message = text; }

    std::optional<dxStepAnswer> stepAnswer;
    std::vector<dxStepProposal> proposals;
    int choice = -1;
    wxArrayString choices;
    Mask16Table fineTable{};
    wxString message;
};

// Step n of a fixture holds every level at LevelOf(n), so the order of the
// steps reads as the order of their levels.
std::uint8_t LevelOf(int slot) {
    // Slots 0 to 99 give levels 10 to 109, which fit in a byte and differ from slot to slot.
    return static_cast<std::uint8_t>(10 + slot);
}

class StepEditingTest : public ::testing::Test {
protected:
    // Runs before each test body, once all the members exist.
    void SetUp() override { view.show = &document.Show(); }

    Show& TheShow() { return document.Show(); }
    // Steps in the given slots of cueList, as a show read from a file has them.
    void PutSteps(int cueList, const std::vector<int>& slots) {
        // Writes past the undo history, so the setup adds no entry. The times tell the slot as
        // well: slot 4 gets fade 1004 and duration 3004.
        for (int slot : slots)
            TheShow().m_cueLists[cueList].PutStep(slot, 1000 + slot, 3000 + slot,
                                                  Levels(LevelOf(slot)));
    }
    // The level of each used step of cueList, in slot order.
    std::vector<int> Order(int cueList) const {
        // Gaps do not show in the result: slots {0, 2, 3} and {0, 1, 2} can give the same order.
        // Tests that care about gaps compare UsedSlots as well.
        std::vector<int> order;
        for (int slot : UsedSlots(document.Show().m_cueLists[cueList]))
            order.push_back(document.Show().m_cueLists[cueList].GetLevels(slot)->front());
        return order;
    }
    wxString LastEntry() const {
        // There is no current command when nothing is left to undo. The empty name then equals the
        // empty entry that a case table gives for no change.
        const wxCommand* command = document.History().GetCurrentCommand();
        return command ? command->GetName() : wxString();
    }

    PlainSelection selection{document.Show()};
    PlaceKeeper view{selection};
    dxShowDocument document{view, 100};
    PlainEditor editor{selection};
    ScriptedPrompter prompter;
    ScriptedWindow window;
    dxStepEditing editing{document, view, selection, editor, prompter, window};
};

// The selected row is a slot counted from 0, while answer and proposed are step numbers counted
// from 1: slot 1 is proposed as step 2.
struct RecordCase {
    const char* name;
    int selected; // -1: no row
    int answer;   // the number given in the dialog
    int proposed;
};

TEST_F(StepEditingTest, RecordStoresThePanesLevelsWhereTheDialogSaysAndUndoes) {
    // The last case answers 7 where 2 was proposed: the levels go to slot 6, and slots 3 to 5 stay
    // free.
    const RecordCase cases[] = {
        {"nothing selected proposes step 1", -1, 1, 1},
        {"a used step is proposed and overwritten", 1, 2, 2},
        {"another number stores into a free slot", 1, 7, 2},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        TheShow().m_cueLists[0].ClearSteps();
        PutSteps(0, {0, 1, 2});
        // Starts each case with an empty history, so that one Undo followed by a false CanUndo
        // proves a single entry.
        document.ForgetHistory();
        const std::vector<int> before = Order(0);
        selection.cueList = 0;
        selection.step = c.selected;
        selection.selected = {
            {0, c.selected < 0 ? std::vector<int>{} : std::vector<int>{c.selected}}};
        window.proposals.clear();
        window.stepAnswer = dxStepAnswer{c.answer, 500, 1500};

        editing.RecordStep();

        ASSERT_EQ(window.proposals.size(), 1u);
        const dxStepProposal& proposal = window.proposals[0];
        EXPECT_EQ(proposal.number, c.proposed);
        int proposedSlot = c.proposed - 1;
        // The proposal was made before the store, so its fade is the fixture's 1000 or 1001 and
        // not the 500 that the answer stores.
        EXPECT_EQ(proposal.fade, TheShow().m_cueLists[0].GetFade(proposedSlot) == kNoTime
                                     ? kNoTime
                                     : 1000 + proposedSlot);
        EXPECT_EQ(proposal.taken, std::bitset<kSlotCount>(0b111)) << "the used slots are taken";

        int slot = c.answer - 1;
        const CueStep& stored = TheShow().m_cueLists[0].Step(slot);
        EXPECT_EQ(stored.fade, 500);
        EXPECT_EQ(stored.duration, 1500);
        EXPECT_EQ(stored.levels, Levels(77));
        EXPECT_EQ(window.message, wxString::Format("Step %d stored", c.answer));
        EXPECT_EQ(selection.step, slot);
        EXPECT_TRUE(editor.EditorHoldsStep(0, slot));
        EXPECT_EQ(LastEntry(), "Record Step");

        ASSERT_TRUE(document.Undo());
        EXPECT_EQ(Order(0), before);
        EXPECT_FALSE(document.History().CanUndo()) << "the record is one entry";
    }
}

TEST_F(StepEditingTest, ACancelledOrRefusedNumberStoresNothing) {
    PutSteps(0, {0});
    document.ForgetHistory();
    // No answer, then the numbers just below and just above the valid range of 1 to kSlotCount.
    for (std::optional<dxStepAnswer> answer :
         {std::optional<dxStepAnswer>(), std::optional<dxStepAnswer>({0, 1, 1}),
          std::optional<dxStepAnswer>({kSlotCount + 1, 1, 1})}) {
        window.stepAnswer = answer;
        editing.RecordStep();
        // Recording and adding share the answer, and neither may store a step or add an undo
        // entry.
        editing.AddStep();
        EXPECT_EQ(Order(0), (std::vector<int>{LevelOf(0)}));
        EXPECT_FALSE(document.History().CanUndo());
    }
}

TEST_F(StepEditingTest, AddProposesTheSlotAfterTheLastStepAndNothingOnceTheLastSlotIsUsed) {
    window.stepAnswer = dxStepAnswer{1, 0, 500};
    editing.AddStep();
    ASSERT_EQ(window.proposals.size(), 1u);
    EXPECT_EQ(window.proposals[0].number, 1);
    EXPECT_EQ(window.proposals[0].fade, 2000) << "an empty cuelist's first step";
    EXPECT_EQ(window.proposals[0].duration, 5000);

    TheShow().m_cueLists[0].ClearSteps();
    // The highest used slot counts, not the order of filling or the first gap: slot 4 is step 5,
    // so step 6 is proposed although slots 2 and 3 are free.
    PutSteps(0, {0, 4, 1});
    window.stepAnswer = dxStepAnswer{6, 0, 500};
    editing.AddStep();
    ASSERT_EQ(window.proposals.size(), 2u);
    EXPECT_EQ(window.proposals[1].number, 6);
    EXPECT_EQ(window.proposals[1].fade, 1004) << "the last step's times";
    EXPECT_EQ(window.proposals[1].duration, 3004);
    EXPECT_EQ(TheShow().m_cueLists[0].GetDuration(5), 500);
    EXPECT_EQ(LastEntry(), "Add Step");

    // Slots between 5 and the last are still free, yet nothing is asked because no slot follows
    // the last one. The count of proposals therefore stays at 2.
    PutSteps(0, {kSlotCount - 1});
    editing.AddStep();
    EXPECT_EQ(window.proposals.size(), 2u) << "a full cuelist asks nothing";
}

TEST_F(StepEditingTest, InsertMovesTheLaterStepsDownOrRefusesAFullCuelist) {
    PutSteps(0, {0, 1, 2});
    // Sets the step and selects its row, so the current place and the selection agree.
    selection.SetCurrent(0, 1);
    window.stepAnswer = dxStepAnswer{2, 0, 700};
    editing.InsertStep();
    ASSERT_EQ(window.proposals.size(), 1u);
    EXPECT_EQ(window.proposals[0].number, 2);
    EXPECT_EQ(window.proposals[0].fade, 1001) << "the selected step's times";
    // The pane's level 77 takes slot 1, and levels 11 and 12 move from slots 1 and 2 to slots 2
    // and 3.
    EXPECT_EQ(Order(0), (std::vector<int>{LevelOf(0), 77, LevelOf(1), LevelOf(2)}));
    EXPECT_EQ(window.message, "Step 2 inserted");
    EXPECT_EQ(selection.SelectedSteps(0), std::vector<int>{1});
    EXPECT_TRUE(editor.EditorHoldsStep(0, 1));
    EXPECT_EQ(LastEntry(), "Insert Step");
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Order(0), (std::vector<int>{LevelOf(0), LevelOf(1), LevelOf(2)}));

    std::vector<int> all;
    for (int slot = 0; slot < kSlotCount; ++slot)
        all.push_back(slot);
    PutSteps(1, all);
    // The page changes while the current cuelist is still the first, so the command has to follow
    // the page. The refusal naming Cuelist 2 shows that it did.
    selection.page = 1;
    selection.selected[1] = {3};
    window.stepAnswer = dxStepAnswer{4, 0, 700};
    editing.InsertStep();
    ASSERT_EQ(prompter.told.size(), 1u);
    EXPECT_EQ(prompter.told[0],
              "Insert Step: Inserting a step would push the steps of Cuelist 2 past step 100.");
    EXPECT_EQ(TheShow().m_cueLists[1].GetLevels(3)->front(), LevelOf(3));
    // The earlier insert was undone above, so an entry to undo could only come from the refused
    // one.
    EXPECT_FALSE(document.History().CanUndo()) << "the refused insert added no entry";
}

// An empty stranded line means that no step follows the deleted ones, and an empty entry means
// that nothing is deleted. Both left and order are needed, because a kept gap changes the slots
// but not the order of the levels.
struct DeleteCase {
    const char* name;
    std::vector<int> selected;
    int answer;
    const char* question;
    const char* stranded;  // the line about the steps after, if any
    std::vector<int> left; // the slots used after the delete
    std::vector<int> order;
    const char* entry;
};

TEST_F(StepEditingTest, DeleteAsksOnceAndClosesTheGapUnlessTheUserKeepsIt) {
    const std::vector<int> all{0, 1, 2, 3, 4};
    const std::vector<int> levels{LevelOf(0), LevelOf(1), LevelOf(2), LevelOf(3), LevelOf(4)};
    // What No means depends on the steps after. Behind the last step, No keeps it; with later
    // steps, No deletes and leaves the gap, and Cancel keeps the step. With {3, 1} selected, the
    // question names the cues as selected, but the line about steps 3 and 5 goes in slot order.
    const DeleteCase cases[] = {
        {"the last step",
         {4},
         wxID_YES,
         "Delete Cue 5",
         "",
         {0, 1, 2, 3},
         {LevelOf(0), LevelOf(1), LevelOf(2), LevelOf(3)},
         "Delete Step"},
        {"the last step kept", {4}, wxID_NO, "Delete Cue 5", "", all, levels, ""},
        {"moved up",
         {1},
         wxID_YES,
         "Delete Cue 2",
         "Steps 3 to 5 come after it: they will not play until the gap is closed.",
         {0, 1, 2, 3},
         {LevelOf(0), LevelOf(2), LevelOf(3), LevelOf(4)},
         "Delete Step"},
        {"the gap kept",
         {1},
         wxID_NO,
         "Delete Cue 2",
         "Steps 3 to 5 come after it: they will not play until the gap is closed.",
         {0, 2, 3, 4},
         {LevelOf(0), LevelOf(2), LevelOf(3), LevelOf(4)},
         "Delete Step"},
        {"cancelled",
         {1},
         wxID_CANCEL,
         "Delete Cue 2",
         "Steps 3 to 5 come after it: they will not play until the gap is closed.",
         all,
         levels,
         ""},
        {"one step after",
         {3},
         wxID_YES,
         "Delete Cue 4",
         "Step 5 comes after it: it will not play until the gap is closed.",
         {0, 1, 2, 3},
         {LevelOf(0), LevelOf(1), LevelOf(2), LevelOf(4)},
         "Delete Step"},
        {"several, moved up",
         {3, 1},
         wxID_YES,
         "Delete Cues 4, 2",
         "Steps 3 and 5 come after them: they will not play until the gaps are closed.",
         {0, 1, 2},
         {LevelOf(0), LevelOf(2), LevelOf(4)},
         "Delete Steps"},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        TheShow().m_cueLists[0].ClearSteps();
        PutSteps(0, all);
        document.ForgetHistory();
        selection.selected[0] = c.selected;
        // Must come before the load, because the pane notes the current place as the source of its
        // levels.
        selection.step = c.selected.front();
        editor.LoadLevels(EditorHolds::kStep, Levels(LevelOf(c.selected.front())));
        prompter.asked.clear();
        // Exactly one answer is queued, so a second question would fail the test.
        prompter.answers = {c.answer};

        editing.DeleteStep();

        ASSERT_EQ(prompter.asked.size(), 1u);
        const dxQuestion& asked = prompter.asked[0];
        EXPECT_EQ(asked.message, c.question);
        EXPECT_EQ(asked.caption, "Delete Cue ?");
        bool stranded = *c.stranded != '\0';
        // AfterFirst gives an empty string when there is no line break, so this comparison also
        // covers the cases without later steps.
        EXPECT_EQ(asked.extendedMessage.AfterFirst('\n'), c.stranded);
        EXPECT_EQ((asked.style & wxCANCEL) != 0, stranded);
        if (stranded) {
            // Stops here if a label was not set, since the next lines dereference both.
            ASSERT_TRUE(asked.yes && asked.no);
            EXPECT_EQ(asked.yes->GetAsString(), "Delete and &Move Up");
            EXPECT_EQ(asked.no->GetAsString(), "&Delete");
            EXPECT_FALSE(asked.style & wxNO_DEFAULT) << "moving up is the default";
        }
        EXPECT_EQ(UsedSlots(TheShow().m_cueLists[0]), c.left);
        EXPECT_EQ(Order(0), c.order);
        EXPECT_EQ(LastEntry(), c.entry);
        bool deleted = *c.entry != '\0';
        EXPECT_EQ(editor.holds, deleted ? EditorHolds::kNewLevels : EditorHolds::kStep)
            << "the pane keeps a deleted step's levels as new levels";
        if (deleted) {
            ASSERT_TRUE(document.Undo());
            EXPECT_EQ(UsedSlots(TheShow().m_cueLists[0]), all);
            EXPECT_EQ(Order(0), levels);
            EXPECT_FALSE(document.History().CanUndo()) << "the delete is one entry";
        }
    }
}

TEST_F(StepEditingTest, CutClosesTheGapAndPasteInsertsBeforeTheSelectionEachUndone) {
    PutSteps(0, {0, 1, 2, 3});
    // Selected against slot order on purpose: the paste below must still give level 11 before
    // level 12.
    selection.SelectSteps(0, {2, 1});
    editing.CutSteps();
    EXPECT_EQ(Order(0), (std::vector<int>{LevelOf(0), LevelOf(3)}));
    EXPECT_EQ(window.message, "2 steps cut");
    EXPECT_EQ(LastEntry(), "Cut Steps");

    // Row 0 is the target, so the cut steps go in before the first step.
    selection.SelectSteps(0, {0});
    editing.PasteSteps();
    // Stops before the order checks, which would only repeat that the paste was refused. The
    // message is evaluated only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(prompter.told.empty()) << prompter.told.front();
    EXPECT_EQ(Order(0), (std::vector<int>{LevelOf(1), LevelOf(2), LevelOf(0), LevelOf(3)}))
        << "in slot order, whatever order the rows were selected in";
    EXPECT_EQ(selection.SelectedSteps(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(selection.step, 0);
    EXPECT_EQ(editor.levels, Levels(LevelOf(1))) << "the first pasted step is loaded";
    EXPECT_EQ(window.message, "2 steps pasted");

    // The first Undo takes back the paste and leaves the result of the cut; the second takes back
    // the cut.
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Order(0), (std::vector<int>{LevelOf(0), LevelOf(3)}));
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Order(0), (std::vector<int>{LevelOf(0), LevelOf(1), LevelOf(2), LevelOf(3)}));
}

// Both selected and selectedAfter are slots. A step moved up from slot 1 ends in slot 0 and stays
// selected there.
struct MoveCase {
    const char* name;
    int selected;
    bool up;
    std::vector<int> order;
    int selectedAfter;
};

TEST_F(StepEditingTest, MoveGoesPastTheNeighbourAndStopsAtTheEnds) {
    const std::vector<int> unmoved{LevelOf(0), LevelOf(1), LevelOf(2)};
    const MoveCase cases[] = {
        {"first step up", 0, true, unmoved, 0},
        {"last step down", 2, false, unmoved, 2},
        {"middle up", 1, true, {LevelOf(1), LevelOf(0), LevelOf(2)}, 0},
        {"middle down", 1, false, {LevelOf(0), LevelOf(2), LevelOf(1)}, 2},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        TheShow().m_cueLists[0].ClearSteps();
        PutSteps(0, {0, 1, 2});
        document.ForgetHistory();
        selection.SelectSteps(0, {c.selected});

        editing.MoveSteps(c.up);

        EXPECT_EQ(Order(0), c.order);
        EXPECT_EQ(selection.SelectedSteps(0), std::vector<int>{c.selectedAfter});
        // Derived from the expected order, so a case at either end also demands that no undo entry
        // was made.
        bool moved = c.order != unmoved;
        EXPECT_EQ(document.History().CanUndo(), moved) << "an end is no entry";
        if (moved) {
            EXPECT_EQ(LastEntry(), c.up ? "Move Steps Up" : "Move Steps Down");
            EXPECT_EQ(editor.levels, Levels(LevelOf(c.selected))) << "the moved step is loaded";
            ASSERT_TRUE(document.Undo());
            EXPECT_EQ(Order(0), unmoved);
        }
    }
}

TEST_F(StepEditingTest, CopyCuelistAsksBeforeReplacingStepsAndSwapLosesNothing) {
    PutSteps(0, {0, 1});
    // Slot 5 lies outside the slots of cuelist 1, so a copy that merged instead of replacing would
    // leave its level 15 in the order.
    PutSteps(2, {5});
    window.choice = 1; // every cuelist but the current one: Cuelist 3
    // One answer for each of the two copies: the first is refused and the second goes through.
    prompter.answers = {wxID_NO, wxID_YES};

    editing.CopyCuelist();
    ASSERT_EQ(window.choices.size(), static_cast<size_t>(kCueListCount - 1));
    EXPECT_EQ(window.choices[0], "Cuelist 2 (empty)");
    EXPECT_EQ(window.choices[1], "Cuelist 3 (1 step)");
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].message,
              "Replace the 1 step of Cuelist 3 with those of Cuelist 1?");
    EXPECT_TRUE(prompter.asked[0].style & wxNO_DEFAULT);
    EXPECT_EQ(Order(2), std::vector<int>{LevelOf(5)}) << "No keeps the steps";

    editing.CopyCuelist();
    EXPECT_EQ(Order(2), Order(0));
    EXPECT_EQ(window.message, "Cuelist 1 copied to Cuelist 3");
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Order(2), std::vector<int>{LevelOf(5)});

    window.choice = 0; // Cuelist 2, empty
    // Both answers are used up by now, so a question from the swap would fail the test.
    editing.SwapCuelists();
    EXPECT_TRUE(Order(0).empty());
    EXPECT_EQ(Order(1), (std::vector<int>{LevelOf(0), LevelOf(1)}));
    EXPECT_EQ(window.message, "Cuelist 1 and Cuelist 2 swapped");
    EXPECT_EQ(LastEntry(), "Swap Cuelists");
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(Order(0), (std::vector<int>{LevelOf(0), LevelOf(1)}));
    EXPECT_TRUE(Order(1).empty());
}

using Notes = std::map<int, std::string>;

// Notes are keyed by slot, and a slot without a note has no entry. The action runs inside the
// loop, after the setup, and may replace the queued answer.
struct NotesCase {
    const char* name;
    std::vector<int> selected; // in cuelist 1
    std::function<void()> act;
    Notes first;  // cuelist 1's notes after
    Notes second; // cuelist 2's
};

// A step's note goes where the step goes and leaves with it, in the same
// undo entry: Undo gives every note back.
TEST_F(StepEditingTest, NotesTravelWithTheirStepsAndComeBackOnUndo) {
    const Notes notes{{0, "a"}, {1, "b"}, {2, "c"}};
    const NotesCase cases[] = {
        {"delete the middle and move up",
         {1},
         [this] { editing.DeleteStep(); },
         {{0, "a"}, {1, "c"}},
         {}},
        {"delete the middle and keep its gap",
         {1},
         [this] {
             // Replaces the Yes queued by the loop, so the step is deleted but the later ones stay
             // in their slots.
             prompter.answers = {wxID_NO};
             editing.DeleteStep();
         },
         {{0, "a"}, {2, "c"}},
         {}},
        {"clear the cuelist", {}, [this] { editing.ClearCuelist(); }, {}, {}},
        {"cut the first", {0}, [this] { editing.CutSteps(); }, {{0, "b"}, {1, "c"}}, {}},
        {"drop the last before the first",
         {2},
         [this] { editing.DropSteps(0, 0); },
         {{0, "c"}, {1, "a"}, {2, "b"}},
         {}},
        {"insert a step with its note",
         {1},
         [this] {
             window.stepAnswer = dxStepAnswer{2, 0, 700, "new"};
             editing.InsertStep();
         },
         {{0, "a"}, {1, "new"}, {2, "b"}, {3, "c"}},
         {}},
        {"record over a step",
         {1},
         [this] {
             window.stepAnswer = dxStepAnswer{2, 0, 700, "changed"};
             editing.RecordStep();
             // Proposals pile up over the cases, so the last one belongs to this command.
             EXPECT_EQ(window.proposals.back().note, "b") << "the dialog offers the note";
         },
         {{0, "a"}, {1, "changed"}, {2, "c"}},
         {}},
        {"copy over cuelist 2",
         {},
         [this] {
             window.choice = 0;
             editing.CopyCuelist();
         },
         notes,
         notes},
        {"swap with cuelist 2",
         {},
         [this] {
             window.choice = 0;
             editing.SwapCuelists();
         },
         {},
         notes},
    };
    for (const NotesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy and the swap write to the second cuelist, so both are emptied before each case.
        for (int list : {0, 1})
            TheShow().m_cueLists[list].ClearSteps();
        PutSteps(0, {0, 1, 2});
        document.Labels() = ShowLabels();
        for (const auto& [slot, note] : notes)
            document.Labels().SetStepNote(0, slot, note);
        // The name is part of the labels compared after Undo, so an edit that moves or drops it
        // has to bring it back as well.
        document.Labels().SetCueListName(0, "Walk-in");
        const ShowLabels before = document.Labels();
        document.ForgetHistory();
        selection.SelectSteps(0, c.selected);
        selection.step = c.selected.empty() ? -1 : c.selected.front();
        // Serves the commands that ask. Where none does, the answer is left over, and the clear at
        // the end of the case removes it.
        prompter.answers = {wxID_YES};

        c.act();

        EXPECT_EQ(document.Labels().StepNotes(0), c.first);
        EXPECT_EQ(document.Labels().StepNotes(1), c.second);
        ASSERT_TRUE(document.Undo());
        EXPECT_EQ(document.Labels(), before);
        prompter.answers.clear();
    }
    // A cuelist's name says what its steps are: it goes with them in a swap.
    window.choice = 0;
    // Runs on the state that the last case's Undo restored, with the name back on the first
    // cuelist.
    editing.SwapCuelists();
    EXPECT_EQ(document.Labels().CueListName(0), "");
    EXPECT_EQ(document.Labels().CueListName(1), "Walk-in");
}

// The store and clear commands are held as member pointers, so one loop runs both pairs. A holds
// value of kNothing marks a case that must be refused.
struct LevelSetCase {
    const char* name;
    void (dxStepEditing::*store)();
    void (dxStepEditing::*clear)();
    std::uint8_t level;
    const char* result; // the status message, or what the refusal tells
    EditorHolds holds;
};

TEST_F(StepEditingTest, PreheatAndMaskAreStoredOrRefusedAndClearedEachUndone) {
    // Tells preheat from mask by which store command the case names, then asks the show itself
    // rather than the pane.
    auto isStored = [this](const LevelSetCase& c) {
        return c.store == &dxStepEditing::PreheatStore ? TheShow().GetPreheat() != nullptr
                                                       : TheShow().m_settings.maskPresent == 1;
    };
    // The mask cases lie on both sides of the 75% limit: 200 of 255 is about 78% and is stored,
    // 100 is about 39% and is refused.
    const LevelSetCase cases[] = {
        {"preheat", &dxStepEditing::PreheatStore, &dxStepEditing::PreheatClear, 40,
         "Preheat stored", EditorHolds::kPreheat},
        {"preheat at full", &dxStepEditing::PreheatStore, &dxStepEditing::PreheatClear, 255,
         "Message: This is NOT a preheat!\nChange at least one channel", EditorHolds::kNothing},
        {"mask", &dxStepEditing::MaskStore, &dxStepEditing::MaskClear, 200, "Mask stored",
         EditorHolds::kMask},
        {"mask below 75%", &dxStepEditing::MaskStore, &dxStepEditing::MaskClear, 100,
         "Message: This is NOT a mask!\nChange at least one channel > 75%", EditorHolds::kNothing},
    };
    for (const LevelSetCase& c : cases) {
        SCOPED_TRACE(c.name);
        document.StartNew();
        // Reset so that a refused case finding kNothing afterwards proves that the command left
        // the pane's source alone.
        editor.holds = EditorHolds::kNothing;
        editor.levels = Levels(c.level);
        prompter.told.clear();
        window.message.clear();

        (editing.*c.store)();

        bool taken = c.holds != EditorHolds::kNothing;
        EXPECT_EQ(isStored(c), taken);
        // A stored set reports in the status message and a refused one through the prompter. If
        // nothing was told, at(0) throws and the test fails.
        EXPECT_EQ(taken ? window.message : prompter.told.at(0), c.result);
        EXPECT_EQ(editor.holds, c.holds);
        // A refused set was not stored, so there is nothing to clear or undo.
        if (!taken)
            continue;
        (editing.*c.clear)();
        EXPECT_FALSE(isStored(c));
        // The clear and the store are separate entries: the first Undo brings the set back, the
        // second removes it again.
        ASSERT_TRUE(document.Undo());
        EXPECT_TRUE(isStored(c)) << "undoing the clear";
        ASSERT_TRUE(document.Undo());
        EXPECT_FALSE(isStored(c)) << "undoing the store";
    }
}

TEST_F(StepEditingTest, EditingThePreheatLeavesEveryStep) {
    TheShow().LoadPreheat(Levels(30));
    PutSteps(0, {0, 1});
    // Two rows are selected and one of them is current, so the checks below cover both the rows
    // and the current step.
    selection.SelectSteps(0, {0, 1});
    selection.step = 1;
    editing.PreheatEdit();
    EXPECT_TRUE(selection.SelectedSteps(0).empty());
    // With no current step, the pane's preheat levels are not tied to the step that was open
    // before.
    EXPECT_EQ(selection.step, -1);
    EXPECT_EQ(editor.levels, Levels(30));
    EXPECT_EQ(editor.holds, EditorHolds::kPreheat);
}

} // namespace
