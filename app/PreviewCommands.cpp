// The Preview menu and the "Preview" pane: the window's side of the preview
// (dxPreviewController), and the OLA settings the user keeps.

#include "ChannelDisplay.h"
#include "ChannelEditor.h"
#include "CommandIds.h"
#include "CueList.h"
#include "EditorFrame.h"
#include "OlaModule.h"
#include "OlaOutput.h"
#include "PreviewStatus.h"

#include <algorithm>
#include <wx/config.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

namespace {

using Clock = dxPreviewController::Clock;

const wxSize kPreviewPaneSize(300, 200);
const wxSize kPreviewPaneMinSize(150, 150);
// The leading slash makes both keys absolute, so they are found whatever path the shared config
// object is set to.
const char* const kOutputToOlaKey = "/Preview/OutputToOla";
const char* const kOlaUniverseKey = "/Preview/OlaUniverse";

// The controller gets this as its output maker, so LoadOlaLink runs when the controller makes an
// output, with the universe it passes in.
std::unique_ptr<DmxOutput> MakeOlaOutput(unsigned universe) {
    std::string error;
    // Without the module the output stays "not installed".
    return std::make_unique<OlaOutput>(LoadOlaLink(error), universe);
}

} // namespace

void dxEditorFrame::CreatePreviewPane() {
    // Timer events go to the owner under this id, so this has to come before ArmPreviewTimer first
    // starts the timer.
    m_previewTimer.SetOwner(this, kIdPreviewTimer);
    m_previewDisplay =
        new dxChannelDisplay(this, kIdPreviewDisplay, wxDefaultPosition, kPreviewPaneSize);
    m_previewDisplay->SetRefreshPeriod(static_cast<int>(dxCuePreview::kFrameMs));
    m_auiManager.AddPane(m_previewDisplay, wxAuiPaneInfo()
                                               .Name("Preview")
                                               .Caption("Preview")
                                               .Right()
                                               .CaptionVisible(true)
                                               .PinButton(false)
                                               .MinSize(kPreviewPaneMinSize)
                                               .CloseButton(true)
                                               // Playing shows it; until then
                                               // the Device DMX pane keeps the
                                               // right side to itself.
                                               .Hide());
}

// The maker and the universe are set before the output is switched, so an output switched on here
// already has both.
void dxEditorFrame::LoadOutputSettings() {
    wxConfigBase* config = wxConfigBase::Get();
    long universe = config->ReadLong(kOlaUniverseKey, 1);
    m_preview.SetOutputMaker(MakeOlaOutput);
    // A stored number out of range falls back to 1, the same as a missing one: -5 gives 1.
    m_preview.SetUniverse(universe >= 0 && universe <= 0xFFFFFFFFL ? static_cast<unsigned>(universe)
                                                                   : 1,
                          Clock::now());
    m_preview.SwitchOutput(config->ReadBool(kOutputToOlaKey, false), Clock::now());
}

void dxEditorFrame::ShowPreviewLevels(const DmxLevels& levels) {
    m_previewDisplay->SetLevels(levels);
}

const DmxLevels& dxEditorFrame::EditorLevels() const {
    return m_editor->GetLevels();
}

void dxEditorFrame::MarkPlayingStep(int cueList, int slot) {
    CueListView(cueList).MarkPlayingStep(slot);
}

void dxEditorFrame::ShowPreviewPane() {
    // Show only marks the pane as visible; the layout changes with Update.
    m_auiManager.GetPane(m_previewDisplay).Show();
    m_auiManager.Update();
}

void dxEditorFrame::ShowPreviewStatus(const wxString& text) {
    m_status.ShowIfChanged(StatusField::kPreview, text);
}

// Safe to call repeatedly with the same period: Start begins the interval anew, so restarting a 25
// ms timer every 10 ms would keep it from ever firing. IsRunning is asked too because a stopped
// timer keeps its last interval.
void dxEditorFrame::ArmPreviewTimer(int periodMs) {
    if (periodMs == 0)
        m_previewTimer.Stop();
    else if (m_previewTimer.GetInterval() != periodMs || !m_previewTimer.IsRunning())
        m_previewTimer.Start(periodMs);
}

// From the selected step of the selected page's cuelist, or from its first step.
void dxEditorFrame::OnPreviewPlayPause(wxCommandEvent&) {
    int list = SelectedCueList();
    // A negative list cannot index m_cueLists, but the key press still reaches the controller,
    // with a null cuelist.
    if (list < 0) {
        m_preview.PlayPause(nullptr, list, -1, Clock::now());
        return;
    }
    m_preview.PlayPause(&m_show.m_cueLists[list], list, m_cues.SelectedStepOf(list), Clock::now());
}

void dxEditorFrame::OnPreviewStop(wxCommandEvent&) {
    m_preview.Stop(Clock::now());
}

void dxEditorFrame::OnPreviewNextStep(wxCommandEvent&) {
    m_preview.NextStep(Clock::now());
}

void dxEditorFrame::OnViewPreview(wxCommandEvent&) {
    // Shows the pane and never hides it; the pane's own close button does that.
    ShowPreviewPane();
}

void dxEditorFrame::OnOutputToOla(wxCommandEvent&) {
    m_preview.SwitchOutput(!m_preview.OutputsToOla(), Clock::now());
    // Saves what the controller reports after the switch, and flushes at once so that the choice
    // does not wait for the program's exit.
    wxConfigBase::Get()->Write(kOutputToOlaKey, m_preview.OutputsToOla());
    wxConfigBase::Get()->Flush();
}

void dxEditorFrame::OnUpdateOutputToOla(wxUpdateUIEvent& event) {
    // Asks the controller each time, so the check mark needs no copy of the state.
    event.Check(m_preview.OutputsToOla());
}

void dxEditorFrame::OnOlaUniverse(wxCommandEvent&) {
    wxTextEntryDialog dialog(this, "Universe to send to (0 to 4294967295):", "OLA Universe",
                             wxString::Format("%u", m_preview.Universe()));
    if (dialog.ShowModal() != wxID_OK)
        return;
    unsigned long universe = 0;
    // Trim() strips the right end and Trim(false) the left, so " 7 " is accepted as 7.
    wxString text = dialog.GetValue().Trim().Trim(false);
    // Empty text already fails in ToULong. The upper limit matters where long has 64 bits:
    // 4294967296 would become 0 in the cast to unsigned below.
    if (!text.ToULong(&universe) || universe > 0xFFFFFFFFul || !text.IsNumber()) {
        wxMessageBox("The universe is a number from 0 to 4294967295.", "OLA Universe",
                     wxOK | wxCENTRE);
        return;
    }
    wxConfigBase::Get()->Write(kOlaUniverseKey, static_cast<long>(universe));
    wxConfigBase::Get()->Flush();
    m_preview.SetUniverse(static_cast<unsigned>(universe), Clock::now());
}

void dxEditorFrame::OnPreviewTimer(wxTimerEvent&) {
    // Passes the clock's reading, not a count of periods, since timer events can come late.
    m_preview.Tick(Clock::now());
}
