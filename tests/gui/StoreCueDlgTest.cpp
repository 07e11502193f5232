// The "Store Step" dialog and the time validator of its two time fields:
// what it proposes, what it hands back, and what it refuses, also when typed
// with real keys.

#include "StoreCueDlg.h"

#include "GuiTestSupport.h"
#include "ModalTestSupport.h"
#include "TimeValidator.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

// Checks the dialog that asks for a step number, a crossfade and a duration, together with the
// validator behind its two time fields. The tests build a dialog from a proposal, find its
// controls and notes by window id, and change them in one of two ways. Some set values directly
// and call Confirm, which validates and then transfers without showing the dialog modally. Others
// run ShowModal with a ModalScript whose steps send real key presses and wait for the result to
// appear. Results are read back through the dialog's getters, and refusals through the messages
// that a MessageBoxAnswerer collects.
constexpr int kStepNumberId = dxStoreCueDlg::kStepNumberId;
constexpr int kFadeId = dxStoreCueDlg::kFadeId;
constexpr int kDurationId = dxStoreCueDlg::kDurationId;

// The window is used without a null test, so the id has to belong to a control of this dialog.
wxString Note(wxWindow* dialog, int id) {
    return dialog->FindWindow(id)->GetLabel();
}

// A control of another class would give null here, which the callers dereference at once.
wxSpinCtrl* StepSpin(wxWindow* dialog) {
    return dynamic_cast<wxSpinCtrl*>(dialog->FindWindow(kStepNumberId));
}

wxComboBox* Combo(wxWindow* dialog, int id) {
    return dynamic_cast<wxComboBox*>(dialog->FindWindow(id));
}

// The entries keep their order in the list, so comparing the result checks the order as well as
// the texts.
std::vector<wxString> Choices(wxComboBox* combo) {
    std::vector<wxString> choices;
    for (unsigned i = 0; i < combo->GetCount(); ++i)
        choices.push_back(combo->GetString(i));
    return choices;
}

// OK as the dialog's standard handling runs it, without showing the dialog.
bool Confirm(wxDialog& dialog) {
    // The order matters: a failed Validate ends the expression, so a refused field never gets as
    // far as the transfer.
    return dialog.Validate() && dialog.TransferDataFromWindow();
}

// Dialogs without a parent are top-level windows that need destroying.
struct DialogDestroyer {
    // Destroy puts a top-level window on the toolkit's list of pending deletions instead of
    // freeing it at once, because events for it may still be under way. The memory goes at idle
    // time, see TearDown.
    void operator()(wxDialog* dialog) const { dialog->Destroy(); }
};
using StoreDialog = std::unique_ptr<dxStoreCueDlg, DialogDestroyer>;

StoreDialog MakeDialog(int number, int fade, int duration,
                       const dxStoreCueDlg::TakenSlots& used = {}) {
    return StoreDialog(new dxStoreCueDlg(number, fade, duration, used));
}

// The relative luminance and contrast ratio that readability guidelines
// define for two colours.
double Luminance(const wxColour& colour) {
    auto linear = [](unsigned char c) {
        double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.Red()) + 0.7152 * linear(colour.Green()) +
           0.0722 * linear(colour.Blue());
}

double Contrast(const wxColour& a, const wxColour& b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ground of a field as it is on the screen (its commonest pixel) and its
// text (the pixel that differs most from the ground), read back from the X
// server, where the theme has had its say.
struct FieldPixels {
    wxColour ground, text;
};

FieldPixels ReadFieldPixels(const wxRect& onScreen) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        std::abort();
    XImage* image = XGetImage(display, DefaultRootWindow(display), onScreen.x, onScreen.y,
                              onScreen.width, onScreen.height, AllPlanes, ZPixmap);
    std::map<unsigned long, int> counts;
    for (int y = 0; y < onScreen.height; ++y)
        for (int x = 0; x < onScreen.width; ++x)
            ++counts[XGetPixel(image, x, y)];
    XDestroyImage(image);
    XCloseDisplay(display);
    auto colour = [](unsigned long pixel) {
        return wxColour((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
    };
    auto commonest = std::max_element(counts.begin(), counts.end(),
                                      [](auto& a, auto& b) { return a.second < b.second; });
    FieldPixels pixels{colour(commonest->first), colour(commonest->first)};
    for (const auto& [pixel, count] : counts)
        if (Contrast(colour(pixel), pixels.ground) > Contrast(pixels.text, pixels.ground))
            pixels.text = colour(pixel);
    return pixels;
}

class StoreCueDlgTest : public ::testing::Test {
protected:
    void TearDown() override {
        // By now the test's dialogs have been handed to Destroy and wait for idle time to be
        // deleted. Each round gives the toolkit a chance to do so, which keeps windows out of the
        // next test. The limit of 100 rounds ends the loop even if some window stays.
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
    // Times are in milliseconds, with negative values as codes. As a proposal -1 means no time yet
    // and shows the default of 2 s, -2 shows STOP and -3 shows OFF. Numbers below 1 are raised: -4
    // shows as step 1.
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
        EXPECT_EQ(StepSpin(dialog.get())->GetMin(), 1);
        EXPECT_EQ(StepSpin(dialog.get())->GetMax(), 100);
        // No transfer has run yet, so the getter has to give the raised number straight after
        // construction.
        EXPECT_EQ(dialog->GetStepNumber(), c.shownNumber);
        EXPECT_EQ(Combo(dialog.get(), kFadeId)->GetValue(), c.fadeText);
        EXPECT_EQ(Combo(dialog.get(), kDurationId)->GetValue(), c.durationText);
    }
    StoreDialog dialog = MakeDialog(1, -1, -1);
    // The fade list leaves out STOP and OFF, which the duration list offers first and last. The
    // fade field still takes both when they are typed, as the confirm test shows.
    EXPECT_EQ(Choices(Combo(dialog.get(), kFadeId)),
              (std::vector<wxString>{"0s", "1s", "5s", "10s", "30s", "1:00s", "2:00s"}));
    EXPECT_EQ(
        Choices(Combo(dialog.get(), kDurationId)),
        (std::vector<wxString>{"STOP", "0s", "1s", "5s", "10s", "30s", "1:00s", "2:00s", "OFF"}));
}

// The note beside the step number must not squeeze the control: its
// buttons stay whole, at least as wide as the toolkit's own spin control of
// that range is, and the note is not cut either.
TEST_F(StoreCueDlgTest, StepNumberControlKeepsItsWholeWidthBesideTheNote) {
    dxStoreCueDlg::TakenSlots used;
    used.set(99);
    StoreDialog dialog = MakeDialog(100, 2000, 2000, used);
    dialog->Show();
    wxSpinCtrl natural(dialog.get(), wxID_ANY, "100", wxDefaultPosition, wxDefaultSize,
                       wxSP_ARROW_KEYS, 1, 100, 100);
    natural.Hide();
    wxWindow* note = dialog->FindWindow(dxStoreCueDlg::kStepNoteId);
    EXPECT_GE(StepSpin(dialog.get())->GetSize().x, natural.GetBestSize().x);
    EXPECT_GE(note->GetSize().x, note->GetBestSize().x);
    EXPECT_LE(note->GetRect().GetRight(), dialog->GetClientSize().x);
}

TEST_F(StoreCueDlgTest, ConfirmHandsBackTheChosenNumberAndTimes) {
    struct Case {
        int fade, duration;
        const char* fadeText;
        const char* durationText;
        int number;
        StepTime wantFade, wantDuration;
    };
    // A null text leaves the proposed time in the field and number 0 leaves the spin control at 1.
    // Typed times come back in milliseconds: "1h2m3" is 3600 + 120 + 3 = 3723 s, hence 3723000,
    // and "59:59.9" is 3599.9 s, hence 3599900. A duration may be "-", which returns -1.
    const Case cases[] = {
        {2000, 5000, nullptr, nullptr, 0, 2000, 5000}, // Add Step's proposal untouched
        {1500, -2, nullptr, nullptr, 0, 1500, -2},     // a code shown is a code returned
        {-1, -1, "1:00s", "OFF", 9, 60000, -3},
        {-1, -1, "0s", "STOP", 100, 0, -2},
        {-1, -1, "1h2m3", "59:59.9", 0, 3723000, 3599900},
        {-1, -1, "STOP", "off", 0, -2, -3}, // the codes in any case
        {-1, -1, "Off", "-", 0, -3, -1},
        {-1, -1, "0", "stop", 0, 0, -2},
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

// An empty field is refused too (it used to read as 0 s), and so is "-" as a
// crossfade, which would free the step's slot. The field in error takes the
// focus with its text selected.
TEST_F(StoreCueDlgTest, MalformedTimeIsRefusedWithTheFormatMessageUnlessDisabled) {
    struct Case {
        int id;
        const char* text;
    };
    // The texts are near misses: a second decimal in "1.55", a seconds part of 60 in "1:60", a
    // comma in "3,5", a code cut short in "sto". A bare "90" is refused although the confirm test
    // passes a bare "0".
    const Case cases[] = {{kDurationId, "90"},   {kDurationId, "1.55"}, {kDurationId, "1 5"},
                          {kDurationId, "1:60"}, {kDurationId, ""},     {kDurationId, "sto"},
                          {kFadeId, "-"},        {kFadeId, ""},         {kFadeId, "3,5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        StoreDialog dialog = MakeDialog(1, 1000, 1000);
        // A window has to be on screen to take the focus, which is checked further down.
        dialog->Show();
        Combo(dialog.get(), c.id)->SetValue(c.text);
        // It has to be in place before Confirm, which brings up the message box.
        MessageBoxAnswerer boxes;
        EXPECT_FALSE(Confirm(*dialog));
        EXPECT_EQ(boxes.captions, std::vector<wxString>{"Message"});
        EXPECT_EQ(boxes.messages,
                  std::vector<wxString>{"Time format:\n\t00:00 or\n\t00.0\n\t00h00m00"});
        // Both times still hold the proposal, including the one whose field was in order.
        EXPECT_EQ(dialog->GetDurationTime(), 1000);
        EXPECT_EQ(dialog->GetFadeTime(), 1000);
        // The focus change may only come through with later events, so they are pumped before it
        // is checked.
        PumpUntil([&] { return Combo(dialog.get(), c.id)->HasFocus(); });
        EXPECT_TRUE(Combo(dialog.get(), c.id)->HasFocus());
        long from = 0, to = 0;
        Combo(dialog.get(), c.id)->GetSelection(&from, &to);
        // For the empty text both ends are 0, so the check holds with nothing selected.
        EXPECT_EQ(to - from, static_cast<long>(strlen(c.text)));

        // The malformed text is still in the field, but a disabled field is not validated:
        // Validate succeeds and the count of messages stays at one.
        Combo(dialog.get(), c.id)->Disable();
        EXPECT_TRUE(dialog->Validate());
        EXPECT_EQ(boxes.messages.size(), 1u);
    }
}

// Numbers that name no step are refused with a message, typed with real
// keys since the spin control pulls its value into range; a number that
// holds a step is named beside the spin control before Enter replaces it; a
// time beyond what the show file holds is allowed, with a note.
TEST_F(StoreCueDlgTest, StepNumberNoteAndRefusalAndTheLongTimeNote) {
    dxStoreCueDlg::TakenSlots used;
    used.set(2);
    StoreDialog dialog = MakeDialog(3, 2000, 5000, used);
    EXPECT_EQ(Note(dialog.get(), dxStoreCueDlg::kStepNoteId), "replaces step 3");
    EXPECT_EQ(Note(dialog.get(), dxStoreCueDlg::kTimeNoteId), "");
    wxUIActionSimulator keys;
    MessageBoxAnswerer boxes;
    std::vector<wxString> notes;
    bool openAfterRefusals = false;
    int ticks = 0;
    auto typeNumber = [&](wxDialog* shown, const char* text) {
        StepSpin(shown)->SetFocus();
        StepSpin(shown)->SetSelection(-1, -1);
        keys.Text(text);
    };
    auto noteReads = [&](wxDialog* shown, const char* text) {
        if (Note(shown, dxStoreCueDlg::kStepNoteId) != text && ++ticks < 100)
            return false;
        notes.push_back(Note(shown, dxStoreCueDlg::kStepNoteId));
        return true;
    };
    ModalScript script({
        [&](wxDialog* shown) {
            keys.MouseMove(shown->GetScreenRect().GetPosition() + wxPoint(20, 20));
            return shown->IsShownOnScreen() && wxWindow::FindFocus();
        },
        [&](wxDialog* shown) {
            typeNumber(shown, "4");
            return true;
        },
        [&](wxDialog* shown) { return noteReads(shown, ""); },
        [&](wxDialog* shown) {
            typeNumber(shown, "150");
            return true;
        },
        [&](wxDialog* shown) {
            if (!noteReads(shown, "steps go from 1 to 100"))
                return false;
            keys.Char(WXK_RETURN);
            return true;
        },
        [&](wxDialog* shown) {
            if (boxes.messages.empty())
                return false;
            typeNumber(shown, "0");
            keys.Char(WXK_RETURN);
            return true;
        },
        [&](wxDialog* shown) {
            if (boxes.messages.size() < 2)
                return false;
            openAfterRefusals = shown->IsModal();
            typeNumber(shown, "3");
            return true;
        },
        [&](wxDialog* shown) {
            if (!noteReads(shown, "replaces step 3"))
                return false;
            Combo(shown, kDurationId)->SetFocus();
            Combo(shown, kDurationId)->SelectAll();
            keys.Text("1h49:13.3");
            return true;
        },
        [&](wxDialog* shown) {
            if (Note(shown, dxStoreCueDlg::kTimeNoteId).empty() && ++ticks < 200)
                return false;
            notes.push_back(Note(shown, dxStoreCueDlg::kTimeNoteId));
            keys.Char(WXK_RETURN);
            return true;
        },
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(openAfterRefusals);
    EXPECT_EQ(boxes.messages, std::vector<wxString>(2, "Step numbers go from 1 to 100"));
    EXPECT_EQ(notes, (std::vector<wxString>{"", "steps go from 1 to 100", "replaces step 3",
                                            "The show file shortens times to 1h49:13"}));
    EXPECT_EQ(dialog->GetStepNumber(), 3);
    EXPECT_EQ(dialog->GetDurationTime(), 6553300);
}

TEST_F(StoreCueDlgTest, ValidatorWithoutVariableOnlyChecksAndCloneKeepsTheVariable) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "validator");
    auto* field = new wxTextCtrl(frame, wxID_ANY, "5:00");
    StepTime time = 1500;
    dxTimeValidator bound(&time);
    // The clone points to the same variable as the original, so time has to outlive the field's
    // use of it. The transfers below show this: 1500 appears as "1.5s", and "2m30" comes back as
    // 150 s.
    field->SetValidator(bound); // the field keeps a clone
    ASSERT_TRUE(field->GetValidator()->TransferToWindow());
    EXPECT_EQ(field->GetValue(), "1.5s");
    field->SetValue("2m30");
    ASSERT_TRUE(field->GetValidator()->TransferFromWindow());
    EXPECT_EQ(time, 150000);

    // With no variable there is nothing to copy either way, yet both transfers must report
    // success, or a dialog holding such a field could not be confirmed. The text stays as it was.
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
            // After 50 tries the step goes on even if the focus is elsewhere, and the check of
            // focus after ShowModal then reports it.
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
            // Each of these characters is allowed as a key, so the fault shows only when Enter
            // validates the whole text.
            typeInto(kDurationId, "1.55");
            keys.Char(WXK_RETURN);
            return true;
        },
        [&](wxDialog* shown) {
            // Set anew on each try, so the value that remains is from the moment the refusal had
            // been seen.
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

// The dialog by keyboard alone, as a user at the screen works it: Tab goes
// from field to field, a refused letter colours the field, the codes are
// typed in lower case, and Enter confirms from a time field.
TEST_F(StoreCueDlgTest, KeyboardOnlyWithTabRefusedLettersAndCodes) {
    dxStoreCueDlg::TakenSlots used;
    used.set(1);
    StoreDialog dialog = MakeDialog(4, -1, -1, used);
    wxUIActionSimulator keys;
    std::vector<wxWindow*> focusAfterTab;
    wxString note, fadeAfterX;
    wxColour colourAfterX, colourAfterDigit;
    int ticks = 0;
    auto focused = [](wxWindow* control) {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && control->IsDescendant(focus);
    };
    ModalScript script({
        [&](wxDialog* shown) {
            keys.MouseMove(shown->GetScreenRect().GetPosition() + wxPoint(20, 20));
            return shown->IsShownOnScreen() && (focused(StepSpin(shown)) || ++ticks > 50);
        },
        [&](wxDialog* shown) {
            StepSpin(shown)->SetSelection(-1, -1);
            keys.Text("2");
            return true;
        },
        [&](wxDialog* shown) {
            note = Note(shown, dxStoreCueDlg::kStepNoteId);
            if (note != "replaces step 2" && ++ticks < 150)
                return false;
            keys.Char(WXK_TAB);
            return true;
        },
        [&](wxDialog* shown) {
            if (!focused(Combo(shown, kFadeId)) && ++ticks < 200)
                return false;
            focusAfterTab.push_back(wxWindow::FindFocus());
            keys.Text("1x");
            return true;
        },
        [&](wxDialog* shown) {
            fadeAfterX = Combo(shown, kFadeId)->GetValue();
            colourAfterX = Combo(shown, kFadeId)->GetBackgroundColour();
            if (fadeAfterX != "1" && ++ticks < 250)
                return false;
            keys.Text(".5");
            return true;
        },
        [&](wxDialog* shown) {
            if (Combo(shown, kFadeId)->GetValue() != "1.5" && ++ticks < 300)
                return false;
            colourAfterDigit = Combo(shown, kFadeId)->GetBackgroundColour();
            keys.Char(WXK_TAB);
            return true;
        },
        [&](wxDialog* shown) {
            if (!focused(Combo(shown, kDurationId)) && ++ticks < 350)
                return false;
            focusAfterTab.push_back(wxWindow::FindFocus());
            keys.Text("off");
            keys.Char(WXK_TAB);
            return true;
        },
        [&](wxDialog* shown) {
            if (!focused(shown->FindWindow(dxStoreCueDlg::kNoteId)) && ++ticks < 400)
                return false;
            focusAfterTab.push_back(wxWindow::FindFocus());
            keys.Char(WXK_TAB);
            return true;
        },
        [&](wxDialog* shown) {
            if (!focused(shown->FindWindow(wxID_OK)) && ++ticks < 450)
                return false;
            focusAfterTab.push_back(wxWindow::FindFocus());
            keys.Char(WXK_TAB, wxMOD_SHIFT);
            keys.Char(WXK_TAB, wxMOD_SHIFT);
            return true;
        },
        [&](wxDialog* shown) {
            if (!focused(Combo(shown, kDurationId)) && ++ticks < 500)
                return false;
            keys.Char(WXK_RETURN);
            return true;
        },
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(note, "replaces step 2");
    ASSERT_EQ(focusAfterTab.size(), 4u);
    EXPECT_TRUE(Combo(dialog.get(), kFadeId)->IsDescendant(focusAfterTab[0]));
    EXPECT_TRUE(Combo(dialog.get(), kDurationId)->IsDescendant(focusAfterTab[1]));
    EXPECT_EQ(focusAfterTab[2], dialog->FindWindow(dxStoreCueDlg::kNoteId));
    EXPECT_EQ(focusAfterTab[3], dialog->FindWindow(wxID_OK));
    EXPECT_EQ(fadeAfterX, "1");
    EXPECT_EQ(colourAfterX, dxTimeValidator::RefusedKeyColour());
    EXPECT_NE(colourAfterDigit, dxTimeValidator::RefusedKeyColour());
    EXPECT_EQ(dialog->GetStepNumber(), 2);
    EXPECT_EQ(dialog->GetFadeTime(), 1500);
    EXPECT_EQ(dialog->GetDurationTime(), kOffTime);
}

// The note takes whatever is typed, keypad characters and the letters of
// one-key commands too, and Enter confirms from it; the proposed note is
// selected when Tab arrives, so typing replaces it.
TEST_F(StoreCueDlgTest, TypedNoteKeepsEveryCharacterAndEnterConfirms) {
    StoreDialog dialog = MakeDialog(2, 1000, 2000);
    dialog->SetNote("old note");
    EXPECT_EQ(dialog->GetNote(), "old note");
    wxUIActionSimulator keys;
    wxWindow* noteField = dialog->FindWindow(dxStoreCueDlg::kNoteId);
    const wxString typed = "GO 3 t.f/- exit";
    int ticks = 0;
    ModalScript script({
        [&](wxDialog* shown) {
            keys.MouseMove(shown->GetScreenRect().GetPosition() + wxPoint(20, 20));
            return shown->IsShownOnScreen() && (StepSpin(shown)->HasFocus() || ++ticks > 50);
        },
        [&](wxDialog* shown) {
            Combo(shown, kDurationId)->SetFocus();
            keys.Char(WXK_TAB);
            return true;
        },
        [&](wxDialog*) {
            if (!noteField->HasFocus() && ++ticks < 150)
                return false;
            keys.Text(typed.c_str());
            return true;
        },
        [&](wxDialog*) {
            if (dynamic_cast<wxTextCtrl*>(noteField)->GetValue() != typed && ++ticks < 300)
                return false;
            keys.Char(WXK_RETURN);
            return true;
        },
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(dialog->GetNote(), typed.utf8_string());
    EXPECT_EQ(dialog->GetStepNumber(), 2);
    EXPECT_EQ(dialog->GetDurationTime(), 2000);

    StoreDialog other = MakeDialog(1, -1, -1);
    EXPECT_EQ(other->GetNote(), "");
    other->SetNote("Walk-in · Ä");
    EXPECT_EQ(other->GetNote(), "Walk-in · Ä");
}

// The refused field as the screen shows it, in the light theme and (run
// again with GTK_THEME=Adwaita:dark) in the dark one: its text must stay
// readable on the pale red.
TEST_F(StoreCueDlgTest, RefusedFieldKeepsItsTextReadableInTheTheme) {
    StoreDialog dialog = MakeDialog(4, 1000, 2000);
    dialog->Show();
    wxComboBox* fade = Combo(dialog.get(), kFadeId);
    ASSERT_TRUE(PumpUntil([&] { return fade->IsShownOnScreen(); }));
    Pump(200);
    wxUIActionSimulator keys;
    wxRect field = fade->GetScreenRect();
    keys.MouseMove(field.GetPosition() + wxPoint(10, field.height / 2));
    keys.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return fade->IsDescendant(wxWindow::FindFocus()); }));
    fade->SetValue("1.5");
    fade->SetInsertionPointEnd();
    keys.Text("x");
    ASSERT_TRUE(PumpUntil(
        [&] { return fade->GetBackgroundColour() == dxTimeValidator::RefusedKeyColour(); }));
    Pump(300);
    // The text area only: the drop-down button has a look of its own.
    wxRect text(field.x + 4, field.y + 4, field.width / 2, field.height - 8);
    FieldPixels pixels = ReadFieldPixels(text);
    EXPECT_EQ(pixels.ground, dxTimeValidator::RefusedKeyColour());
    EXPECT_GE(Contrast(pixels.text, pixels.ground), 4.5)
        << "text " << pixels.text.GetAsString(wxC2S_HTML_SYNTAX) << " on "
        << pixels.ground.GetAsString(wxC2S_HTML_SYNTAX);
    dialog->Hide();
}
