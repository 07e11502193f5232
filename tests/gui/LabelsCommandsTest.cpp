// The programmer's labels in the whole window, worked with real clicks and
// keys: the patch made in its dialog and shown in the channel panes, a
// cuelist's name on its page, each undone; the labels through Save and
// Open; and the printed cue sheet.

#include "ChannelDisplay.h"
#include "ChannelEditor.h"
#include "CommandIds.h"
#include "CueSheetPrintout.h"
#include "GuiTestSupport.h"
#include "LabelsSidecar.h"
#include "ModalTestSupport.h"
#include "PatchDlg.h"
#include "StoreCueDlg.h"
#include "TimelinePane.h"

#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/print.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

namespace {

const wxString kDot = wxString::FromUTF8(" \xC2\xB7 ");

class LabelsCommandsTest : public EditorFrameTest {
protected:
    dxChannelDisplay* Pane(int id) const {
        return dynamic_cast<dxChannelDisplay*>(wxWindow::FindWindowById(id, m_frame));
    }
    dxChannelDisplay* EditorPane() const { return Pane(kIdChannelEditor); }

    // Script steps, each done in one tick of the dialog's own loop.
    // The pointer over the dialog where it finally stands, as keys go to
    // the window under it without a window manager, and the dialog's focus
    // in one of its fields.
    ModalScript::Step PointIntoTheDialog() {
        return [this](wxDialog* dialog) {
            wxRect place = dialog->GetScreenRect();
            if (!dialog->IsShownOnScreen() || !place.Contains(wxGetMousePosition())) {
                m_input.MouseMove(place.GetPosition() + wxPoint(20, 20));
                return false;
            }
            // Settled once a field of it has the focus.
            wxWindow* focus = wxWindow::FindFocus();
            return focus && wxGetTopLevelParent(focus) == dialog;
        };
    }
    ModalScript::Step ClickOn(int id) {
        return [this, id](wxDialog* dialog) {
            wxRect rect = dialog->FindWindow(id)->GetScreenRect();
            m_input.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
            m_input.MouseClick();
            return true;
        };
    }
    // Types text over what the field holds, once a click gave it the focus.
    ModalScript::Step TypeOver(int id, const char* text) {
        return [this, id, text](wxDialog* dialog) {
            auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
            if (!field->IsDescendant(wxWindow::FindFocus()))
                return false;
            field->SelectAll();
            m_input.Text(text);
            return true;
        };
    }
    static ModalScript::Step Until(std::function<bool(wxDialog*)> done) { return done; }
    static ModalScript::Step Choose(int id, const char* choice) {
        return [id, choice](wxDialog* dialog) {
            return dynamic_cast<wxChoice*>(dialog->FindWindow(id))->SetStringSelection(choice);
        };
    }
    static ModalScript::Step FixturesAre(size_t count) {
        return [count](wxDialog* dialog) {
            return dynamic_cast<dxPatchDlg*>(dialog)->GetPatch().Fixtures().size() == count;
        };
    }
    // A fixture added as a user adds it: name typed, type chosen, Add clicked.
    void AddFixture(std::vector<ModalScript::Step>& steps, const char* name, const char* type,
                    size_t countAfter) {
        steps.push_back(ClickOn(dxPatchDlg::kNameId));
        steps.push_back(TypeOver(dxPatchDlg::kNameId, name));
        steps.push_back(Until([name](wxDialog* dialog) {
            return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(dxPatchDlg::kNameId))->GetValue() ==
                   name;
        }));
        steps.push_back(Choose(dxPatchDlg::kTypeId, type));
        steps.push_back(ClickOn(dxPatchDlg::kAddId));
        steps.push_back(FixturesAre(countAfter));
    }
    // Runs the command whose modal dialog the steps work.
    void RunWithScript(int command, std::vector<ModalScript::Step> steps) {
        ModalScript script(std::move(steps));
        ASSERT_TRUE(Command(command));
        EXPECT_TRUE(script.Finished());
        ASSERT_TRUE(PumpUntil([] { return !ActiveModalDialog(); }));
    }
    // "Par" (RGBW, channels 1-4) and "Spot" (a moving head, 5-12).
    void PatchTwoFixtures() {
        std::vector<ModalScript::Step> steps{PointIntoTheDialog()};
        AddFixture(steps, "Par", "RGBW", 1);
        AddFixture(steps, "Spot", "Moving head", 2);
        steps.push_back(ClickOn(wxID_OK));
        RunWithScript(kIdPatch, std::move(steps));
    }
    void PressCtrl(char key) {
        ClickIntoTheEditorPane();
        m_input.Char(key, wxMOD_CONTROL);
        Pump(100);
    }

    wxUIActionSimulator m_input;
};

TEST_F(LabelsCommandsTest, TwoFixturesPatchedWithRealClicksNameTheGridsChannelsUntilUndone) {
    PatchTwoFixtures();
    ASSERT_EQ(m_frame->GetLabels().m_patch.Fixtures().size(), 2u);
    EXPECT_TRUE(m_frame->IsModified());
    for (int pane : {kIdChannelEditor, kIdDeviceDisplay}) {
        EXPECT_EQ(Pane(pane)->LabelText(1), "1 Par Red") << pane;
        EXPECT_EQ(Pane(pane)->LabelText(6), "6 Spot Pan fine") << pane;
        EXPECT_EQ(Pane(pane)->LabelText(13), "") << pane;
    }
    // The Preview pane, made only now, names them too.
    ASSERT_TRUE(Command(kIdViewPreview));
    ASSERT_NE(Pane(kIdPreviewDisplay), nullptr);
    EXPECT_EQ(Pane(kIdPreviewDisplay)->LabelText(1), "1 Par Red");
    const std::vector<ChannelLabel>& labels = EditorPane()->ChannelLabels();
    ASSERT_GE(labels.size(), 12u);
    EXPECT_TRUE(labels[0].startsFixture);
    EXPECT_FALSE(labels[1].startsFixture);
    EXPECT_TRUE(labels[4].startsFixture) << "Spot starts a group of its own";
    // The Timeline's legend names the curve of a selected channel.
    Slots(0).PutStep(0, 0, 0, Levels(10));
    SelectOnlyRow(0, 0);
    dynamic_cast<dxChannelEditor*>(EditorPane())->SelectChannel(5, kToggleAdd);
    ASSERT_TRUE(Command(kIdViewTimeline));
    auto legendNames = [this] {
        std::string names;
        if (dxTimelinePane* pane = m_frame->TimelinePane())
            for (const LegendEntry& entry : pane->Picture().legend)
                names += entry.label + ";";
        return names;
    };
    EXPECT_TRUE(PumpUntil([&] { return legendNames().find("Spot Pan") != std::string::npos; }))
        << legendNames();

    PressCtrl('Z');
    EXPECT_TRUE(m_frame->GetLabels().m_patch.Fixtures().empty());
    EXPECT_EQ(EditorPane()->LabelText(1), "");
    EXPECT_FALSE(m_frame->IsModified());
    PressCtrl('Y');
    EXPECT_EQ(EditorPane()->LabelText(1), "1 Par Red");
}

// The 16 Bit button pairs every moving head's pan and tilt with their fine
// bytes, and one Undo takes the table and the patch back together.
TEST_F(LabelsCommandsTest, TheFineChannelsOfATypeGoIntoTheSixteenBitTableInOneClick) {
    std::vector<ModalScript::Step> steps{PointIntoTheDialog()};
    AddFixture(steps, "Spot", "Moving head", 1);
    steps.push_back(ClickOn(dxPatchDlg::kFineId));
    steps.push_back(Until([](wxDialog* dialog) {
        return dynamic_cast<dxPatchDlg*>(dialog)->GetFineTable()[0] != 0;
    }));
    steps.push_back(ClickOn(wxID_OK));
    RunWithScript(kIdPatch, std::move(steps));

    const Mask16Table& table = m_frame->GetShow().m_mask16;
    EXPECT_NE(table[0], 0) << "Pan takes its fine byte from channel 2";
    EXPECT_NE(table[2], 0) << "Tilt from channel 4";
    EXPECT_EQ(table[4], 0) << "the dimmer stays 8-bit";
    ASSERT_TRUE(Command(wxID_UNDO));
    EXPECT_EQ(m_frame->GetShow().m_mask16, Mask16Table{});
    EXPECT_TRUE(m_frame->GetLabels().m_patch.Fixtures().empty());
}

// F, the fixture key, then a number: the fixture's intensity channels.
TEST_F(LabelsCommandsTest, TheFixtureKeyTypedSetsTheIntensityChannelsOfAFixture) {
    std::vector<ModalScript::Step> steps{PointIntoTheDialog()};
    AddFixture(steps, "Front", "Dimmer", 1);     // channel 1
    AddFixture(steps, "Par", "RGBW", 2);         // 2-5
    AddFixture(steps, "Spot", "Moving head", 3); // 6-13, its dimmer on 10
    steps.push_back(ClickOn(wxID_OK));
    RunWithScript(kIdPatch, std::move(steps));

    ClickIntoTheEditorPane();
    m_input.Text("F3'5");
    Pump(100);
    EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(0), "F 3 @ 5");
    m_input.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return EditorPane()->GetLevels()[9] == 127; }));
    for (int channel : {1, 2, 5, 6, 9, 11})
        EXPECT_EQ(EditorPane()->GetLevels()[channel - 1], 0) << channel;

    m_input.Text("F2f");
    ASSERT_TRUE(PumpUntil([&] { return EditorPane()->GetLevels()[1] == 255; }));
    for (int channel : {2, 3, 4, 5})
        EXPECT_EQ(EditorPane()->GetLevels()[channel - 1], 255) << channel;
    EXPECT_EQ(EditorPane()->GetLevels()[9], 127) << "the earlier fixture keeps its level";
}

// A note typed in Store Step is the step's, in the list's Note column, and
// Undo takes step and note back together; copied steps take their notes
// along, and so do moved ones.
TEST_F(LabelsCommandsTest, ANoteTypedInStoreStepShowsInTheListAndTravelsWithTheStep) {
    SelectPage(0);
    ClickIntoTheEditorPane();
    {
        ModalScript script(
            // Tab from the duration reaches the note, as a user goes through the fields.
            {PointIntoTheDialog(),
             [this](wxDialog* dialog) {
                 dialog->FindWindow(dxStoreCueDlg::kDurationId)->SetFocus();
                 m_input.Char(WXK_TAB);
                 return true;
             },
             TypeOver(dxStoreCueDlg::kNoteId, "GO on the exit"), Until([](wxDialog* dialog) {
                 auto* note = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(dxStoreCueDlg::kNoteId));
                 return note->GetValue() == "GO on the exit";
             }),
             ClickOn(wxID_OK)});
        m_input.Char('r');
        ASSERT_TRUE(PumpUntil([&] { return script.Finished() && !ActiveModalDialog(); }, 8000));
    }
    dxCueList* list = CueList(0);
    ASSERT_EQ(list->GetItemCount(), 1);
    ASSERT_TRUE(list->ShowsNotes());
    const int noteColumn = list->GetColumnCount() - 1;
    EXPECT_EQ(list->GetItemText(0, noteColumn), "GO on the exit");
    EXPECT_EQ(m_frame->GetLabels().StepNote(0, 0), "GO on the exit");

    PressCtrl('Z');
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(m_frame->GetLabels().StepNote(0, 0), "");
    PressCtrl('Y');
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, noteColumn), "GO on the exit");

    // Copied and pasted before itself: both steps have the note.
    SelectOnlyRow(0, 0);
    ASSERT_TRUE(Command(kIdCopySteps));
    ASSERT_TRUE(Command(kIdPasteSteps));
    EXPECT_EQ(m_frame->GetLabels().StepNote(0, 0), "GO on the exit");
    EXPECT_EQ(m_frame->GetLabels().StepNote(0, 1), "GO on the exit");
    // A step without a note moved above them: the notes stay with their steps.
    Slots(0).PutStep(2, 0, 0, Levels(30));
    SelectOnlyRow(0, 2);
    ASSERT_TRUE(Command(kIdMoveStepsUp));
    EXPECT_EQ(m_frame->GetLabels().StepNote(0, 1), "");
    EXPECT_EQ(m_frame->GetLabels().StepNote(0, 2), "GO on the exit");
    ASSERT_TRUE(Command(wxID_UNDO));
    EXPECT_EQ(m_frame->GetLabels().StepNote(0, 1), "GO on the exit");
}

// The page keeps its caption with the name after it; the messages that
// name the cuelist keep the caption alone.
TEST_F(LabelsCommandsTest, ANameTypedForTheSelectedCuelistShowsOnItsPageUntilUndone) {
    SelectPage(2);
    const int field = wxID_HIGHEST + 1;
    RunWithScript(kIdNameCuelist,
                  {PointIntoTheDialog(),
                   [field](wxDialog* dialog) {
                       // The dialog's field gets an id to be found by.
                       for (wxWindow* child : dialog->GetChildren())
                           if (dynamic_cast<wxTextCtrl*>(child))
                               child->SetId(field);
                       return true;
                   },
                   ClickOn(field), TypeOver(field, "Walk-in"), Until([field](wxDialog* dialog) {
                       auto* text = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(field));
                       return text->GetValue() == "Walk-in";
                   }),
                   PressEnterInTheDialog(m_input)});
    EXPECT_EQ(PageCaptions()[2], "Button 3" + kDot + "Walk-in");
    EXPECT_EQ(PageCaptions()[1], "Button 2");
    EXPECT_EQ(m_frame->GetLabels().CueListName(2), "Walk-in");

    PressCtrl('Z');
    EXPECT_EQ(PageCaptions()[2], "Button 3");
    PressCtrl('Y');
    EXPECT_EQ(PageCaptions()[2], "Button 3" + kDot + "Walk-in");
    // Another view mode captions the same cuelist its own way, name and all.
    ASSERT_TRUE(Command(kIdViewModeBF));
    EXPECT_EQ(PageCaptions()[2], "Button 3" + kDot + "Walk-in");
}

// A settings file keeps the labels beside it; Open brings back the patch
// in the panes, the name on its page and the note in its list.
TEST_F(LabelsCommandsTest, SaveAndOpenBringTheLabelsBackFromTheFileBesideTheShow) {
    Slots(0).PutStep(0, 0, 0, Levels(10));
    PatchTwoFixtures();
    m_frame->Labels().SetNameAsker([](const wxString&, wxString& name) {
        name = "Walk-in";
        return true;
    });
    ASSERT_TRUE(Command(kIdNameCuelist));
    const wxString path = TempFile("labelled.rvz");
    ASSERT_TRUE(m_frame->Files().SaveFile(path));
    ASSERT_TRUE(std::filesystem::exists(LabelsSidecarPath(path.ToStdString())));
    const std::vector<std::uint8_t> bytes = ReadBytes(TempPath("labelled.rvz"));

    ASSERT_TRUE(Command(wxID_NEW));
    EXPECT_TRUE(m_frame->GetLabels().Empty());
    EXPECT_EQ(PageCaptions()[0], "Button 1");
    EXPECT_EQ(EditorPane()->LabelText(1), "");

    ASSERT_TRUE(m_frame->Files().LoadFile(path));
    EXPECT_EQ(m_frame->GetLabels().m_patch.Fixtures().size(), 2u);
    EXPECT_EQ(PageCaptions()[0], "Button 1" + kDot + "Walk-in");
    EXPECT_EQ(EditorPane()->LabelText(5), "5 Spot Pan");
    EXPECT_FALSE(m_frame->IsModified());

    // The labels change nothing of what the controller takes.
    ASSERT_TRUE(m_frame->Files().SaveFile(TempFile("again.rvz")));
    EXPECT_EQ(ReadBytes(TempPath("again.rvz")), bytes);
}

TEST_F(LabelsCommandsTest, PrintLaysOutTheSheetWithTheNamesAndPreviewShowsItsPages) {
    Slots(0).PutStep(0, 0, 0, Levels(255));
    m_frame->Labels().SetNameAsker([](const wxString&, wxString& name) {
        name = "Walk-in";
        return true;
    });
    SelectPage(0);
    ASSERT_TRUE(Command(kIdNameCuelist));

    wxString printed;
    int pages = 0;
    m_frame->Printing().SetPrinter([&](wxPrintout& printout, wxPrintData&) {
        const CueSheet& sheet = dynamic_cast<dxCueSheetPrintout&>(printout).Sheet();
        pages = static_cast<int>(sheet.pages.size());
        for (const SheetText& text : sheet.pages[0].texts)
            printed << wxString::FromUTF8(text.text) << "\n";
        return true;
    });
    ASSERT_TRUE(Command(wxID_PRINT));
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(printed.Contains("Walk-in")) << printed;
    EXPECT_TRUE(printed.Contains("Untitled")) << printed;

    ASSERT_TRUE(Command(wxID_PREVIEW));
    wxPreviewFrame* preview = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = dynamic_cast<wxPreviewFrame*>(window))
                preview = found;
        return preview && preview->IsShownOnScreen();
    }));
    EXPECT_EQ(preview->GetTitle(), "Print Preview");
    preview->Close(true);
    Pump(100);
}

} // namespace
