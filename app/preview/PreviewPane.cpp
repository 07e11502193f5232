#include "PreviewPane.h"

#include "ChannelDisplay.h"
#include "CommandIds.h"
#include "CueList.h"
#include "CueWorkspace.h"
#include "OlaModule.h"
#include "OlaOutput.h"
#include "Prompter.h"
#include "Show.h"
#include "StatusFields.h"

#include <wx/config.h>
#include <wx/textdlg.h>

namespace {

const wxSize kPreviewPaneSize(300, 200);
const wxSize kPreviewPaneMinSize(150, 150);
const char* const kOutputToOlaKey = "/Preview/OutputToOla";
const char* const kOlaUniverseKey = "/Preview/OlaUniverse";

std::unique_ptr<DmxOutput> MakeOlaOutput(unsigned universe) {
    std::string error;
    // Without the module the output stays "not installed".
    return std::make_unique<OlaOutput>(LoadOlaLink(error), universe);
}

wxAuiPaneInfo PreviewPaneInfo() {
    return wxAuiPaneInfo()
        .Name("Preview")
        .Caption("Preview")
        .Right()
        .CaptionVisible(true)
        .PinButton(false)
        .MinSize(kPreviewPaneMinSize)
        .CloseButton(true);
}

dxChannelDisplay* MakePreviewDisplay(wxWindow& parent) {
    auto* display =
        new dxChannelDisplay(&parent, kIdPreviewDisplay, wxDefaultPosition, kPreviewPaneSize);
    display->SetRefreshPeriod(static_cast<int>(dxCuePreview::kFrameMs));
    return display;
}

} // namespace

// Playing shows the pane; until then the Device DMX pane keeps the right
// side to itself.
dxPreviewPane::dxPreviewPane(wxAuiManager& manager, dxPreviewHost& host, const ::Show& show,
                             dxCueWorkspace& cues, dxStatusFields& status, dxPrompter& prompter)
    : m_host(host), m_show(show), m_cues(cues), m_status(status), m_prompter(prompter),
      m_pane(manager, PreviewPaneInfo(), [this](wxWindow& parent) {
          dxChannelDisplay* display = MakePreviewDisplay(parent);
          display->SetChannelLabels(m_channelLabels);
          return display;
      }) {}

void dxPreviewPane::SetChannelLabels(std::vector<ChannelLabel> labels) {
    m_channelLabels = std::move(labels);
    if (dxChannelDisplay* display = Display())
        display->SetChannelLabels(m_channelLabels);
}

void dxPreviewPane::BindCommands(wxEvtHandler& frame) {
    m_timer.SetOwner(&frame, kIdPreviewTimer);
    frame.Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); }, kIdPreviewTimer);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { PlayPause(); }, kIdPreviewPlayPause);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Stop(); }, kIdPreviewStop);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { NextStep(); }, kIdPreviewNextStep);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ShowPane(); }, kIdViewPreview);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { SwitchOutputToOla(); }, kIdOutputToOla);
    frame.Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(m_preview.OutputsToOla()); },
        kIdOutputToOla);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { AskUniverse(); }, kIdOlaUniverse);
}

void dxPreviewPane::LoadOutputSettings() {
    wxConfigBase* config = wxConfigBase::Get();
    long universe = config->ReadLong(kOlaUniverseKey, 1);
    m_preview.SetOutputMaker(MakeOlaOutput);
    m_preview.SetUniverse(universe >= 0 && universe <= 0xFFFFFFFFL ? static_cast<unsigned>(universe)
                                                                   : 1,
                          Clock::now());
    m_preview.SwitchOutput(config->ReadBool(kOutputToOlaKey, false), Clock::now());
}

dxChannelDisplay* dxPreviewPane::Display() const {
    return static_cast<dxChannelDisplay*>(m_pane.Window());
}

// From the selected step of the selected page's cuelist, or from its first step.
void dxPreviewPane::PlayPause() {
    int list = m_cues.SelectedCueList();
    if (list < 0) {
        m_preview.PlayPause(nullptr, list, -1, Clock::now());
        return;
    }
    m_preview.PlayPause(&m_show.m_cueLists[list], list, m_cues.SelectedStepOf(list), Clock::now());
}

void dxPreviewPane::Stop() {
    m_preview.Stop(Clock::now());
}

void dxPreviewPane::NextStep() {
    m_preview.NextStep(Clock::now());
}

void dxPreviewPane::SwitchOutputToOla() {
    m_preview.SwitchOutput(!m_preview.OutputsToOla(), Clock::now());
    wxConfigBase::Get()->Write(kOutputToOlaKey, m_preview.OutputsToOla());
    wxConfigBase::Get()->Flush();
}

void dxPreviewPane::AskUniverse() {
    wxTextEntryDialog dialog(m_pane.Parent(),
                             "Universe to send to (0 to 4294967295):", "OLA Universe",
                             wxString::Format("%u", m_preview.Universe()));
    if (dialog.ShowModal() != wxID_OK)
        return;
    unsigned long universe = 0;
    wxString text = dialog.GetValue().Trim().Trim(false);
    if (!text.ToULong(&universe) || universe > 0xFFFFFFFFul || !text.IsNumber()) {
        m_prompter.Tell("The universe is a number from 0 to 4294967295.", "OLA Universe");
        return;
    }
    wxConfigBase::Get()->Write(kOlaUniverseKey, static_cast<long>(universe));
    wxConfigBase::Get()->Flush();
    m_preview.SetUniverse(static_cast<unsigned>(universe), Clock::now());
}

void dxPreviewPane::ShowPreviewLevels(const DmxLevels& levels) {
    if (dxChannelDisplay* display = Display())
        display->SetLevels(levels);
}

void dxPreviewPane::MarkPlayingStep(int cueList, int slot) {
    m_cues.CueListView(cueList).MarkPlayingStep(slot);
}

void dxPreviewPane::ShowPreviewStatus(const wxString& text) {
    m_status.ShowIfChanged(StatusField::kPreview, text);
}

void dxPreviewPane::ArmPreviewTimer(int periodMs) {
    if (periodMs == 0)
        m_timer.Stop();
    else if (m_timer.GetInterval() != periodMs || !m_timer.IsRunning())
        m_timer.Start(periodMs);
}
