/*
 * Carries the user's preview commands to the controller and its answers back to the window. Menu
 * commands and timer events enter through the handlers of BindCommands; a playback or output
 * command passes the present time and the Editor pane's levels on and hands the result to Follow.
 * Follow updates the views and arms the timer, whose events come back through Tick. Loop, output
 * and universe are kept in the configuration.
 */
#include "PreviewPane.h"

#include "ChannelDisplay.h"
#include "CommandBinding.h"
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
#include <wx/translation.h>

namespace {

const wxSize kPreviewPaneSize(300, 200);
// A row of channels at the least.
const wxSize kPreviewPaneMinSize(150, dxChannelDisplay::kTopBand + dxChannelDisplay::kCellHeight);
const char* const kOutputToOlaKey = "/Preview/OutputToOla";
const char* const kOlaUniverseKey = "/Preview/OlaUniverse";
const char* const kLoopKey = "/Preview/Loop";

std::unique_ptr<DmxOutput> MakeOlaOutput(unsigned universe) {
    std::string error;
    // Without the module the output stays "not installed".
    return std::make_unique<OlaOutput>(LoadOlaLink(error), universe);
}

// Outside the bottom panes, so that it has the window's height beside
// them: within them, with the Timeline shown, the row between the Editor
// pane and the menu bar leaves it no more than its caption.
wxAuiPaneInfo PreviewPaneInfo() {
    // LayoutShowsPane searches a kept layout for this name, so under another name the pane would
    // no longer be found in layouts saved before.
    return wxAuiPaneInfo()
        .Name("Preview")
        .Caption(_("Preview"))
        .Right()
        .Layer(1)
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
          // Runs when the pane is first shown, so it takes the labels as they are then. The maker
          // keeps this, so the object has to stay where it is.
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
    // The frame becomes the timer's owner: ticks go to it and find the handler bound below by the
    // same id. This has to come before the timer first starts.
    m_timer.SetOwner(&frame, kIdPreviewTimer);
    frame.Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); }, kIdPreviewTimer);
    BindMenuCommand(frame, kIdPreviewPlayPause, [this] { PlayPause(); });
    BindMenuCommand(frame, kIdPreviewStop, [this] { Stop(); });
    BindMenuCommand(frame, kIdPreviewNextStep, [this] { NextStep(); });
    BindMenuCommand(frame, kIdPreviewLoop, [this] { SwitchLoop(); });
    BindCheckState(frame, kIdPreviewLoop, [this] { return m_preview.Loops(); });
    BindMenuCommand(frame, kIdViewPreview, [this] { ShowPane(); });
    BindMenuCommand(frame, kIdOutputToOla, [this] { SwitchOutputToOla(); });
    BindCheckState(frame, kIdOutputToOla, [this] { return m_preview.OutputsToOla(); });
    BindMenuCommand(frame, kIdOlaUniverse, [this] { AskUniverse(); });
}

void dxPreviewPane::LoadSettings() {
    wxConfigBase* config = wxConfigBase::Get();
    m_preview.SetLoop(config->ReadBool(kLoopKey, false));
    long universe = config->ReadLong(kOlaUniverseKey, 1);
    // The maker comes before SwitchOutput, which calls it at once. At startup the universe goes in
    // while the output is still off, so it is just stored, and the output is then made once, for
    // the right universe.
    m_preview.SetOutputMaker(MakeOlaOutput);
    // A stored number out of range falls back to 1: -5 becomes 1, 7 stays 7.
    Follow(m_preview.SetUniverse(
        universe >= 0 && universe <= 0xFFFFFFFFL ? static_cast<unsigned>(universe) : 1,
        Clock::now(), m_host.EditorLevels()));
    Follow(m_preview.SwitchOutput(config->ReadBool(kOutputToOlaKey, false), Clock::now(),
                                  m_host.EditorLevels()));
}

dxChannelDisplay* dxPreviewPane::Display() const {
    // The maker given to m_pane makes a dxChannelDisplay, so the cast holds; a null window stays
    // null.
    return static_cast<dxChannelDisplay*>(m_pane.Window());
}

// From the selected step of the selected page's cuelist, or from its first step.
void dxPreviewPane::PlayPause() {
    int list = m_cues.SelectedCueList();
    // With no cuelist selected there is nothing to start, but a running preview can still be
    // paused or resumed. The test also keeps a negative number from indexing m_cueLists.
    if (list < 0) {
        Follow(m_preview.PlayPause(nullptr, list, -1, Clock::now(), m_host.EditorLevels()));
        return;
    }
    // The list and step matter when the preview is stopped. While it plays, this pauses it even if
    // another page is selected by now.
    Follow(m_preview.PlayPause(&m_show.m_cueLists[list], list, m_cues.SelectedStepOf(list),
                               Clock::now(), m_host.EditorLevels()));
}

void dxPreviewPane::Stop() {
    Follow(m_preview.Stop(Clock::now(), m_host.EditorLevels()));
}

void dxPreviewPane::NextStep() {
    Follow(m_preview.NextStep(Clock::now(), m_host.EditorLevels()));
}

void dxPreviewPane::Tick() {
    Follow(m_preview.Tick(Clock::now(), m_host.EditorLevels()));
}

void dxPreviewPane::SwitchLoop() {
    m_preview.SetLoop(!m_preview.Loops());
    // Read back after the switch, so the new state is what is stored; Flush writes it out without
    // waiting for the program's end.
    wxConfigBase::Get()->Write(kLoopKey, m_preview.Loops());
    wxConfigBase::Get()->Flush();
}

void dxPreviewPane::SwitchOutputToOla() {
    Follow(m_preview.SwitchOutput(!m_preview.OutputsToOla(), Clock::now(), m_host.EditorLevels()));
    wxConfigBase::Get()->Write(kOutputToOlaKey, m_preview.OutputsToOla());
    wxConfigBase::Get()->Flush();
}

void dxPreviewPane::AskUniverse() {
    wxTextEntryDialog dialog(m_pane.Parent(), _("Universe to send to (0 to 4294967295):"),
                             _("OLA Universe"), wxString::Format("%u", m_preview.Universe()));
    if (dialog.ShowModal() != wxID_OK)
        return;
    unsigned long universe = 0;
    wxString text = dialog.GetValue().Trim().Trim(false);
    // The limit counts where unsigned long has 64 bits: 4294967296 parses there and is refused
    // here.
    if (!text.ToULong(&universe) || universe > 0xFFFFFFFFul || !text.IsNumber()) {
        m_prompter.Tell(_("The universe is a number from 0 to 4294967295."), _("OLA Universe"));
        return;
    }
    wxConfigBase::Get()->Write(kOlaUniverseKey, static_cast<long>(universe));
    wxConfigBase::Get()->Flush();
    Follow(m_preview.SetUniverse(static_cast<unsigned>(universe), Clock::now(),
                                 m_host.EditorLevels()));
}

// The pane comes first: until then it has no display to show the levels.
void dxPreviewPane::Follow(const dxPreviewShown& shown) {
    if (shown.showPane)
        m_pane.Show(true);
    if (shown.levels)
        ShowLevels(*shown.levels);
    if (shown.playingRow)
        MarkPlayingRow(*shown.playingRow);
    if (shown.status)
        m_status.ShowIfChanged(StatusField::kPreview, *shown.status);
    // The test is whether a period was given, not its value: 0 is given and stops the timer, while
    // an empty one, as from SetUniverse with the output off, leaves it as it is.
    if (shown.timerPeriodMs)
        ArmTimer(*shown.timerPeriodMs);
}

void dxPreviewPane::ShowLevels(const DmxLevels& levels) {
    if (dxChannelDisplay* display = Display())
        display->SetLevels(levels);
}

void dxPreviewPane::MarkPlayingRow(const dxPlayingRow& row) {
    m_cues.CueListView(row.cueList).MarkPlayingStep(row.slot);
}

// Each tick comes through here itself, so a timer already running at the period is left alone;
// starting it anew would begin its interval again. A change from 40 to 10 ms, when playback starts
// with the output on, does restart it.
void dxPreviewPane::ArmTimer(int periodMs) {
    if (periodMs == 0)
        m_timer.Stop();
    else if (m_timer.GetInterval() != periodMs || !m_timer.IsRunning())
        m_timer.Start(periodMs);
}
