// The Patch dialog worked as a user works it, with real clicks and keys:
// the patch it hands back, the refusals it shows, and definitions imported.

#include "PatchDlg.h"

#include "GuiTestSupport.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

// A wxDialog is a top-level window, so it is let go with Destroy(), which puts off the deletion
// until idle time when no event for it is still being handled. A plain delete, the default of
// unique_ptr, would not wait for that.
struct DialogDestroyer {
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};
using PatchDialog = std::unique_ptr<dxPatchDlg, DialogDestroyer>;

// The fine channel exists only as an alias of "Dimmer", so the second mode resolves only if
// aliases are looked up too. That mode is index 1 and takes two channels.
const char kDimmerDefinition[] = R"({
  "name": "Test Dimmer",
  "availableChannels": {
    "Dimmer": {"fineChannelAliases": ["Dimmer fine"], "capability": {"type": "Intensity"}}
  },
  "modes": [
    {"name": "8-bit", "channels": ["Dimmer"]},
    {"name": "16-bit", "channels": ["Dimmer", "Dimmer fine"]}
  ]
})";

// Open must come first, since every helper reaches the controls through m_dialog. The helpers send
// input and then run the event loop, because simulated clicks and keys arrive as ordinary events
// later on. A failed ASSERT inside a helper returns from that helper only; the test body goes on.
class PatchDlgTest : public ::testing::Test {
protected:
    // reset() only queues the dialog for deletion, and idle processing carries it out. The loop
    // ends once no top-level window is left, or after 100 rounds if one stays, so a leftover
    // window cannot hang the run.
    void TearDown() override {
        m_dialog.reset();
        for (int round = 0; round < 100 && !wxTopLevelWindows.empty(); ++round)
            wxTheApp->ProcessIdle();
    }

    // The dialog is shown modeless, so the test body keeps control and runs the event loop itself
    // between its actions.
    void Open(const Patch& patch, PatchDlgAskers askers = {}) {
        m_dialog.reset(new dxPatchDlg(nullptr, patch, std::move(askers)));
        m_dialog->Show();
        ASSERT_TRUE(PumpUntil([&] { return m_dialog->IsShownOnScreen(); }));
        Pump(200);
    }
    wxWindow* Control(int id) const { return m_dialog->FindWindow(id); }
    // An empty label means that nothing is refused; the tests wait on it in both directions.
    wxString Problem() const { return Control(dxPatchDlg::kProblemId)->GetLabel(); }

    // MouseClick acts wherever the pointer is, so the move has to come first.
    void ClickAt(const wxPoint& onScreen) {
        m_keys.MouseMove(onScreen);
        m_keys.MouseClick();
        Pump(100);
    }
    void Click(int id) {
        wxRect rect = Control(id)->GetScreenRect();
        ClickAt(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    }
    // Rows count from 0. The item's rectangle is relative to the table and is converted to screen
    // coordinates for the pointer. Waiting for the selection keeps a following button click from
    // acting on the row selected before.
    void ClickRow(long row) {
        auto* table = dynamic_cast<wxListCtrl*>(Control(dxPatchDlg::kFixturesId));
        wxRect rect;
        ASSERT_TRUE(table->GetItemRect(row, rect));
        ClickAt(table->ClientToScreen(rect.GetPosition() + wxPoint(20, 4)));
        ASSERT_TRUE(PumpUntil([&] { return m_dialog->SelectedFixture() == row; }));
    }
    // Clicks into the field, selects what it holds and types text over it.
    void Type(int id, const char* text) {
        wxWindow* field = Control(id);
        wxRect rect = field->GetScreenRect();
        // Near the left edge the click lands in the text, away from a spin control's arrows, which
        // would change the number.
        ClickAt(rect.GetPosition() + wxPoint(10, rect.height / 2));
        // A composite control gives the focus to an inner child, so a descendant with the focus
        // counts as well as the field itself.
        ASSERT_TRUE(PumpUntil([&] { return field->IsDescendant(wxWindow::FindFocus()); }));
        // For a spin control, -1, -1 selects the whole text, so that typing replaces the old
        // number instead of adding digits to it.
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(field))
            spin->SetSelection(-1, -1);
        else
            dynamic_cast<wxTextCtrl*>(field)->SelectAll();
        m_keys.Text(text);
        // The spin control is read as text, not as a number, so that both kinds of field compare
        // with exactly what was typed.
        auto value = [field] {
            if (auto* spin = dynamic_cast<wxSpinCtrl*>(field))
                return spin->GetTextValue();
            return dynamic_cast<wxTextCtrl*>(field)->GetValue();
        };
        ASSERT_TRUE(PumpUntil([&] { return value() == text; }));
    }
    // The choice is set directly, not by mouse. SetStringSelection sends no event and returns
    // false when the list has no such type, which fails the assertion.
    void ChooseType(const char* type) {
        ASSERT_TRUE(
            dynamic_cast<wxChoice*>(Control(dxPatchDlg::kTypeId))->SetStringSelection(type));
    }
    std::vector<Fixture> Fixtures() const { return m_dialog->GetPatch().Fixtures(); }

    wxUIActionSimulator m_keys;
    PatchDialog m_dialog;
};

// The temporary stream is closed at the end of its statement, so the text is on disk before the
// path is returned. An older file of that name is overwritten.
std::string WriteDefinition(const char* name, const char* text) {
    std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path) << text;
    return path.string();
}

} // namespace

// Two fixtures typed in and added, the start proposed after the last one;
// an overlap and a fixture past channel 512 refused with the channels
// named; then a move up, a change and a removal of the selected row.
TEST_F(PatchDlgTest, AddRefuseMoveChangeAndRemoveWithRealInput) {
    Open(Patch());
    ChooseType("RGB");
    Type(dxPatchDlg::kNameId, "Par 1");
    Type(dxPatchDlg::kStartId, "10");
    Click(dxPatchDlg::kAddId);
    ASSERT_TRUE(PumpUntil([&] { return Fixtures().size() == 1; }));
    // RGB takes three channels: a start of 10 fills 10 to 12, so 13 is proposed. Par 2 below
    // relies on this and on the type staying chosen, as only its name is typed.
    EXPECT_EQ(dynamic_cast<wxSpinCtrl*>(Control(dxPatchDlg::kStartId))->GetValue(), 13);
    Type(dxPatchDlg::kNameId, "Par 2");
    Click(dxPatchDlg::kAddId);
    ASSERT_TRUE(PumpUntil([&] { return Fixtures().size() == 2; }));
    EXPECT_EQ(Fixtures(), (std::vector<Fixture>{{"Par 1", 10, "RGB"}, {"Par 2", 13, "RGB"}}));
    EXPECT_EQ(Problem(), "");

    struct Refusal {
        const char* start;
        const char* channel; // a channel the message must name
    };
    // Par 2 holds 13 to 15, so a start of 14 overlaps it. A start of 511 needs 511 to 513, one
    // channel past the end.
    for (const Refusal& refusal : {Refusal{"14", "14"}, Refusal{"511", "513"}}) {
        SCOPED_TRACE(refusal.start);
        Type(dxPatchDlg::kNameId, "Clash");
        Type(dxPatchDlg::kStartId, refusal.start);
        Click(dxPatchDlg::kAddId);
        ASSERT_TRUE(PumpUntil([&] { return !Problem().empty(); }));
        Fixture clash{"Clash", std::stoi(refusal.start), "RGB"};
        // The dialog must show the patch's own message word for word.
        EXPECT_EQ(Problem().utf8_string(), m_dialog->GetPatch().Check(clash, -1).message);
        EXPECT_NE(Problem().find(refusal.channel), wxString::npos) << Problem();
        EXPECT_EQ(Fixtures().size(), 2u);
        // Channels 100 to 102 are free, so the same fixture is now accepted and the message goes
        // away. It becomes row 2 and is removed, so that each round begins with the same two
        // fixtures.
        Type(dxPatchDlg::kStartId, "100");
        Click(dxPatchDlg::kAddId);
        ASSERT_TRUE(PumpUntil([&] { return Problem().empty(); }));
        ClickRow(2);
        Click(dxPatchDlg::kRemoveId);
        ASSERT_TRUE(PumpUntil([&] { return Fixtures().size() == 2; }));
    }

    ClickRow(1);
    Click(dxPatchDlg::kUpId);
    ASSERT_TRUE(PumpUntil([&] { return Fixtures().front().name == "Par 2"; }));
    // The selection moves along with the fixture, so the change below applies to Par 2 in its new
    // row.
    EXPECT_EQ(m_dialog->SelectedFixture(), 0);
    // The start is not typed again. The field last held 100 from typing, so the 13 expected below
    // shows that it follows the selected fixture.
    Type(dxPatchDlg::kNameId, "Wash");
    ChooseType("Dimmer");
    Click(dxPatchDlg::kChangeId);
    ASSERT_TRUE(PumpUntil([&] { return Fixtures().front().name == "Wash"; }));
    EXPECT_EQ(Fixtures(), (std::vector<Fixture>{{"Wash", 13, "Dimmer"}, {"Par 1", 10, "RGB"}}));
    ClickRow(1);
    Click(dxPatchDlg::kRemoveId);
    ASSERT_TRUE(PumpUntil([&] { return Fixtures().size() == 1; }));
    EXPECT_EQ(Fixtures(), (std::vector<Fixture>{{"Wash", 13, "Dimmer"}}));
}

// The file comes from the path asker and the mode from the mode asker, shown
// the definition's modes; the imported type is chosen for the next fixture.
// A refused definition names its fault; a cancel changes nothing.
TEST_F(PatchDlgTest, ImportsTheChosenModeAsATypeAndShowsARefusedFile) {
    std::string path = WriteDefinition("patch-dialog-dimmer.json", kDimmerDefinition);
    std::vector<std::string> shownModes;
    std::string nextPath = path;
    PatchDlgAskers askers;
    // nextPath is captured by reference, so assigning to it later decides what the next import
    // reads.
    askers.definitionFile = [&] { return nextPath; };
    askers.mode = [&](const std::string& fixture, const std::vector<std::string>& modes) {
        shownModes = modes;
        // The answer is an index into modes: 1 picks "16-bit". Any other fixture name would pick
        // "8-bit" and fail the checks on the type's name.
        return fixture == "Test Dimmer" ? 1 : 0;
    };
    Open(Patch(), askers);
    Click(dxPatchDlg::kImportId);
    ASSERT_TRUE(PumpUntil([&] { return !m_dialog->GetPatch().OwnTypes().empty(); }));
    EXPECT_EQ(shownModes, (std::vector<std::string>{"8-bit", "16-bit"}));
    auto* type = dynamic_cast<wxChoice*>(Control(dxPatchDlg::kTypeId));
    EXPECT_EQ(type->GetStringSelection(), "Test Dimmer 16-bit");
    Type(dxPatchDlg::kNameId, "House");
    Click(dxPatchDlg::kAddId);
    ASSERT_TRUE(PumpUntil([&] { return Fixtures().size() == 1; }));
    EXPECT_EQ(Fixtures().front().type, "Test Dimmer 16-bit");
    EXPECT_EQ(m_dialog->GetPatch().FindType("Test Dimmer 16-bit")->Footprint(), 2);

    Click(dxPatchDlg::kImportId); // the same mode again adds no second type
    // Nothing visible is expected to change, so there is no condition to wait for, only a fixed
    // time for the import to run.
    Pump(200);
    EXPECT_EQ(m_dialog->GetPatch().OwnTypes().size(), 1u);
    EXPECT_EQ(Problem(), "");

    // The mode lists "Ghost", which is not among the available channels, and the message must name
    // it.
    nextPath = WriteDefinition("patch-dialog-bad.json", R"({"name": "Bad", "availableChannels":
        {"Dimmer": {}}, "modes": [{"name": "M", "channels": ["Dimmer", "Ghost"]}]})");
    Click(dxPatchDlg::kImportId);
    ASSERT_TRUE(PumpUntil([&] { return !Problem().empty(); }));
    EXPECT_NE(Problem().find("Ghost"), wxString::npos) << Problem();
    // The asker now hands back an empty path, as for a cancelled file choice, and the one imported
    // type must remain.
    nextPath.clear();
    Click(dxPatchDlg::kImportId);
    Pump(100);
    EXPECT_EQ(m_dialog->GetPatch().OwnTypes().size(), 1u);
}
