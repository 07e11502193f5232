// The "Store Step" dialog and the time validator of its two time fields:
// what it proposes, what it hands back, and what it refuses, also when typed
// with real keys.

#include "StoreCueDlg.h"

#include "GuiTestSupport.h"
#include "ModalTestSupport.h"
#include "TimeValidator.h"

#include <memory>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

constexpr int kStepNumberId = 6000;
constexpr int kFadeId = 6001;
constexpr int kDurationId = 6002;

wxSpinCtrl* StepSpin(wxWindow* dialog) {
    return dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(kStepNumberId));
}

wxComboBox* Combo(wxWindow* dialog, int id) {
    return dynamic_cast<wxComboBox*>(dialog->FindWindow(id));
}

std::vector<wxString> Choices(wxComboBox* combo) {
    std::vector<wxString> choices;
    for (unsigned i = 0; i < combo->GetCount(); ++i)
        choices.push_back(combo->GetString(i));
    return choices;
}

// OK as the dialog's standard handling runs it, without showing the dialog.
bool Confirm(wxDialog& dialog) {
    return dialog.Validate() && dialog.TransferDataFromWindow();
}

// Dialogs without a parent are top-level windows that need destroying.
struct DialogDestroyer {
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};
using StoreDialog = std::unique_ptr<dxStoreCueDlg, DialogDestroyer>;

StoreDialog MakeDialog(int number, int fade, int duration) {
    return StoreDialog(new dxStoreCueDlg(number, fade, duration));
}

class StoreCueDlgTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (int round = 0; round < 100 && !wxTopLevelWindows.empty(); ++round)
            wxTheApp->ProcessIdle();
    }
};

} // namespace

TEST_F(StoreCueDlgTest, ShowsTheProposalWithItsRangeListsAndTimeTexts) {
    struct Case {
        int number, fade, duration;
        int shownNumber;
        const char* fadeText;
        const char* durationText;
    };
    const Case cases[] = {
        {0, -1, -1, 1, "2.0s", "2.0s"}, // nothing selected yet: step 1, 2 s each
        {7, 2000, 5000, 7, "2.0s", "5.0s"},
        {3, 1500, -2, 3, "1.5s", "STOP"},
        {-4, -3, 0, 1, "OFF", "0s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        StoreDialog dialog = MakeDialog(c.number, c.fade, c.duration);
        EXPECT_EQ(dialog->GetTitle(), "Store Step");
        EXPECT_EQ(StepSpin(dialog.get())->GetValue(), c.shownNumber);
        EXPECT_EQ(StepSpin(dialog.get())->GetMin(), c.shownNumber);
        EXPECT_EQ(StepSpin(dialog.get())->GetMax(), 120);
        EXPECT_EQ(dialog->GetStepNumber(), c.shownNumber);
        EXPECT_EQ(Combo(dialog.get(), kFadeId)->GetValue(), c.fadeText);
        EXPECT_EQ(Combo(dialog.get(), kDurationId)->GetValue(), c.durationText);
    }
    StoreDialog dialog = MakeDialog(1, -1, -1);
    EXPECT_EQ(Choices(Combo(dialog.get(), kFadeId)),
              (std::vector<wxString>{"0s", "1s", "5s", "10s", "30s", "1:00s", "2:00s"}));
    EXPECT_EQ(
        Choices(Combo(dialog.get(), kDurationId)),
        (std::vector<wxString>{"STOP", "0s", "1s", "5s", "10s", "30s", "1:00s", "2:00s", "OFF"}));
}

TEST_F(StoreCueDlgTest, ConfirmHandsBackTheChosenNumberAndTimes) {
    struct Case {
        int fade, duration;
        const char* fadeText;
        const char* durationText;
        int number;
        StepTime wantFade, wantDuration;
    };
    const Case cases[] = {
        {2000, 5000, nullptr, nullptr, 0, 2000, 5000}, // Add Step's proposal untouched
        {1500, -2, nullptr, nullptr, 0, 1500, -2},     // a code shown is a code returned
        {-1, -1, "1:00s", "OFF", 9, 60000, -3},
        {-1, -1, "0s", "STOP", 120, 0, -2},
        {-1, -1, "1h2m3", "59:59.9", 0, 3723000, 3599900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wantFade);
        StoreDialog dialog = MakeDialog(1, c.fade, c.duration);
        if (c.fadeText)
            Combo(dialog.get(), kFadeId)->SetValue(c.fadeText);
        if (c.durationText)
            Combo(dialog.get(), kDurationId)->SetValue(c.durationText);
        if (c.number)
            StepSpin(dialog.get())->SetValue(c.number);
        ASSERT_TRUE(Confirm(*dialog));
        EXPECT_EQ(dialog->GetStepNumber(), c.number ? c.number : 1);
        EXPECT_EQ(dialog->GetFadeTime(), c.wantFade);
        EXPECT_EQ(dialog->GetDurationTime(), c.wantDuration);
    }
}

TEST_F(StoreCueDlgTest, MalformedTimeIsRefusedWithTheFormatMessageUnlessDisabled) {
    for (const char* text : {"90", "1.55", "-", "stop", "1 5", "1:60"}) {
        SCOPED_TRACE(text);
        StoreDialog dialog = MakeDialog(1, 1000, 1000);
        Combo(dialog.get(), kDurationId)->SetValue(text);
        MessageBoxAnswerer boxes;
        EXPECT_FALSE(Confirm(*dialog));
        EXPECT_EQ(boxes.captions, std::vector<wxString>{"Message"});
        EXPECT_EQ(boxes.messages,
                  std::vector<wxString>{"Time format:\n\t00:00 or\n\t00.0\n\t00h00m00"});
        EXPECT_EQ(dialog->GetDurationTime(), 1000);

        Combo(dialog.get(), kDurationId)->Disable();
        EXPECT_TRUE(dialog->Validate());
        EXPECT_EQ(boxes.messages.size(), 1u);
    }
}

TEST_F(StoreCueDlgTest, ValidatorWithoutVariableOnlyChecksAndCloneKeepsTheVariable) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "validator");
    auto* field = new wxTextCtrl(frame, wxID_ANY, "5:00");
    StepTime time = 1500;
    dxTimeValidator bound(&time);
    field->SetValidator(bound); // the field keeps a clone
    ASSERT_TRUE(field->GetValidator()->TransferToWindow());
    EXPECT_EQ(field->GetValue(), "1.5s");
    field->SetValue("2m30");
    ASSERT_TRUE(field->GetValidator()->TransferFromWindow());
    EXPECT_EQ(time, 150000);

    field->SetValidator(dxTimeValidator());
    field->SetValue("5:00");
    EXPECT_TRUE(field->GetValidator()->TransferToWindow());
    EXPECT_TRUE(field->GetValidator()->TransferFromWindow());
    EXPECT_EQ(field->GetValue(), "5:00");
    EXPECT_TRUE(field->GetValidator()->Validate(frame));
    frame->Destroy();
}

// The whole dialog with real keys: focus starts on the step number, letters
// other than h and m never reach the field, a malformed time keeps the
// dialog open, and Enter confirms.
TEST_F(StoreCueDlgTest, TypedTimesWithEnterAndAMalformedOneKeepsTheDialogOpen) {
    StoreDialog dialog = MakeDialog(4, -1, -1);
    wxUIActionSimulator keys;
    MessageBoxAnswerer boxes;
    wxWindow* focus = nullptr;
    wxString typed;
    bool openAfterRefusal = false;
    int ticks = 0;
    auto typeInto = [&](int id, const char* text) {
        Combo(dialog.get(), id)->SetFocus();
        Combo(dialog.get(), id)->SelectAll();
        keys.Text(text);
    };
    ModalScript script({
        [&](wxDialog* shown) { // the pointer in the dialog gives it the keyboard
            keys.MouseMove(shown->GetScreenRect().GetPosition() + wxPoint(20, 20));
            focus = wxWindow::FindFocus();
            return shown->IsShownOnScreen() && (focus == StepSpin(shown) || ++ticks > 50);
        },
        [&](wxDialog*) {
            typeInto(kFadeId, "1x.5z");
            return true;
        },
        [&](wxDialog* shown) { // keys arrive later than the focus moves
            typed = Combo(shown, kFadeId)->GetValue();
            return typed == "1.5" || ++ticks > 100;
        },
        [&](wxDialog*) {
            typeInto(kDurationId, "1.55");
            keys.Char(WXK_RETURN);
            return true;
        },
        [&](wxDialog* shown) {
            openAfterRefusal = shown->IsModal();
            return !boxes.messages.empty();
        },
        [&](wxDialog*) {
            typeInto(kDurationId, "1m5");
            keys.Char(WXK_RETURN);
            return true;
        },
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(focus, StepSpin(dialog.get()));
    EXPECT_EQ(typed, "1.5");
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(dialog->GetStepNumber(), 4);
    EXPECT_EQ(dialog->GetFadeTime(), 1500);
    EXPECT_EQ(dialog->GetDurationTime(), 65000);
}
