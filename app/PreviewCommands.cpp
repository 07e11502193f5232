// The preview: a cuelist played in real time into the "Preview" pane, and
// DMX out through OLA. The preview never reaches a connected controller,
// and stopping it leaves the show and the Editor pane as they were.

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

using Clock = dxCuePreview::Clock;

// Frames fall due every 30 ms; a tick of a third of that finds each in time.
constexpr int kPlayingTickMs = 10;
// While only the Editor pane goes out, as often as the controller exchange.
constexpr int kOutputTickMs = 40;
const wxSize kPreviewPaneSize(300, 200);
const wxSize kPreviewPaneMinSize(150, 150);
const char* const kOutputToOlaKey = "/Preview/OutputToOla";
const char* const kOlaUniverseKey = "/Preview/OlaUniverse";

std::unique_ptr<DmxOutput> MakeOlaOutput(unsigned universe) {
    std::string error;
    // Without the module the output stays "not installed".
    return std::make_unique<OlaOutput>(LoadOlaLink(error), universe);
}

} // namespace

void dxEditorFrame::CreatePreviewPane() {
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

void dxEditorFrame::LoadOutputSettings() {
    wxConfigBase* config = wxConfigBase::Get();
    long universe = config->ReadLong(kOlaUniverseKey, 1);
    m_olaUniverse = universe >= 0 && universe <= 0xFFFFFFFFL ? static_cast<unsigned>(universe) : 1;
    if (!m_makeOutput)
        m_makeOutput = MakeOlaOutput;
    SwitchOutput(config->ReadBool(kOutputToOlaKey, false));
}

void dxEditorFrame::SwitchOutput(bool on) {
    m_outputToOla = on;
    m_output.reset();
    if (on)
        m_output = m_makeOutput(m_olaUniverse);
    PreviewTick();
}

// From the selected step of the current cuelist, or from its first step.
void dxEditorFrame::StartPreview() {
    int list = SelectedCueList();
    if (list < 0)
        return;
    int slot = std::max(m_cues.SelectedStepOf(list), 0);
    if (!m_show.m_cueLists[list].IsUsed(slot))
        return;
    // The pane first: laying the window out again takes longer than a
    // short cuelist plays, and the clock starts once it shows.
    m_auiManager.GetPane(m_previewDisplay).Show();
    m_auiManager.Update();
    m_preview->Play(m_show.m_cueLists[list], slot, Clock::now());
    m_previewList = list;
}

// A playback that ends within one tick still shows its last frame.
void dxEditorFrame::PreviewTick() {
    bool changed = m_preview->Update(Clock::now());
    bool active = m_preview->State() != PreviewState::Stopped;
    if (active || changed)
        m_previewDisplay->SetLevels(m_preview->Levels());
    if (m_output)
        m_output->Send(active ? m_preview->Levels() : m_editor->GetLevels());
    if (m_previewList >= 0)
        CueListView(m_previewList).MarkPlayingStep(m_preview->Position().slot);
    if (!active)
        m_previewList = -1;
    ShowPreviewStatus();

    int period = active ? kPlayingTickMs : m_output ? kOutputTickMs : 0;
    if (period == 0)
        m_previewTimer.Stop();
    else if (m_previewTimer.GetInterval() != period || !m_previewTimer.IsRunning())
        m_previewTimer.Start(period);
}

void dxEditorFrame::ShowPreviewStatus() {
    std::string text = PreviewStatusText(m_preview->State(), m_preview->Position());
    if (m_output)
        text += (text.empty() ? "" : "  ") + OlaStateText(m_output->State(), m_olaUniverse);
    m_status.ShowIfChanged(StatusField::kPreview, wxString::FromUTF8(text));
}

void dxEditorFrame::OnPreviewPlayPause(wxCommandEvent&) {
    switch (m_preview->State()) {
    case PreviewState::Playing:
        m_preview->Pause(Clock::now());
        break;
    case PreviewState::Paused:
        m_preview->Resume(Clock::now());
        break;
    case PreviewState::Stopped:
        StartPreview();
        break;
    }
    PreviewTick();
}

void dxEditorFrame::OnPreviewStop(wxCommandEvent&) {
    m_preview->Stop();
    PreviewTick();
}

void dxEditorFrame::OnPreviewNextStep(wxCommandEvent&) {
    m_preview->NextStep(Clock::now());
    PreviewTick();
}

void dxEditorFrame::OnViewPreview(wxCommandEvent&) {
    m_auiManager.GetPane(m_previewDisplay).Show();
    m_auiManager.Update();
}

void dxEditorFrame::OnOutputToOla(wxCommandEvent&) {
    SwitchOutput(!m_outputToOla);
    wxConfigBase::Get()->Write(kOutputToOlaKey, m_outputToOla);
    wxConfigBase::Get()->Flush();
}

void dxEditorFrame::OnUpdateOutputToOla(wxUpdateUIEvent& event) {
    event.Check(m_outputToOla);
}

void dxEditorFrame::OnOlaUniverse(wxCommandEvent&) {
    wxTextEntryDialog dialog(this, "Universe to send to (0 to 4294967295):", "OLA Universe",
                             wxString::Format("%u", m_olaUniverse));
    if (dialog.ShowModal() != wxID_OK)
        return;
    unsigned long universe = 0;
    wxString text = dialog.GetValue().Trim().Trim(false);
    if (!text.ToULong(&universe) || universe > 0xFFFFFFFFul || !text.IsNumber()) {
        wxMessageBox("The universe is a number from 0 to 4294967295.", "OLA Universe",
                     wxOK | wxCENTRE);
        return;
    }
    m_olaUniverse = static_cast<unsigned>(universe);
    wxConfigBase::Get()->Write(kOlaUniverseKey, static_cast<long>(universe));
    wxConfigBase::Get()->Flush();
    if (m_outputToOla)
        SwitchOutput(true);
}

void dxEditorFrame::OnPreviewTimer(wxTimerEvent&) {
    PreviewTick();
}
