// The "Preview" pane and the Preview menu: the room that holds the preview
// (dxPreviewController), the timer that drives it, the pane that shows its
// levels (made when first shown) and the OLA settings the user keeps.
// Play/Pause plays the selected page's cuelist from its selected step.
#pragma once

#include "ChannelLabel.h"
#include "LazyPane.h"
#include "PreviewController.h"

#include <vector>
#include <wx/timer.h>

class dxChannelDisplay;
class dxCueWorkspace;
class dxPrompter;
class dxStatusFields;
struct Show;

// What the preview pane asks of the window.
class dxPreviewHost {
public:
    // The Editor pane's levels, which go out while nothing plays.
    virtual const DmxLevels& EditorLevels() const = 0;

protected:
    ~dxPreviewHost() = default;
};

class dxPreviewPane {
public:
    using Clock = dxPreviewController::Clock;

    dxPreviewPane(wxAuiManager& manager, dxPreviewHost& host, const ::Show& show,
                  dxCueWorkspace& cues, dxStatusFields& status, dxPrompter& prompter);
    dxPreviewPane(const dxPreviewPane&) = delete;
    dxPreviewPane& operator=(const dxPreviewPane&) = delete;

    // The menu's commands and the timer, on the frame that owns the menus.
    void BindCommands(wxEvtHandler& frame);
    // Loop, the output and the universe as the user chose them last time.
    void LoadSettings();
    // Before the manager loads a kept layout.
    void MakeIfShownIn(const wxString& layout) { m_pane.MakeIfShownIn(layout); }

    const dxPreviewController& Controller() const { return m_preview; }
    const dxCuePreview& Preview() const { return m_preview.Preview(); }
    void SetOutputMaker(dxPreviewController::OutputMaker maker) {
        m_preview.SetOutputMaker(std::move(maker));
    }
    // Null until the pane was first shown.
    dxChannelDisplay* Display() const;
    // The patch as the pane's cells name it, now and once the pane is made.
    void SetChannelLabels(std::vector<ChannelLabel> labels);

    void PlayPause();
    void Stop();
    void NextStep();
    void SwitchLoop();
    void ShowPane() { m_pane.Show(true); }
    void SwitchOutputToOla();
    void AskUniverse();
    void Tick();

private:
    // What the controller returned, on the pane, the playing row, the
    // status field and the timer.
    void Follow(const dxPreviewShown& shown);
    void ShowLevels(const DmxLevels& levels);
    void MarkPlayingRow(const dxPlayingRow& row);
    void ArmTimer(int periodMs);

    dxPreviewHost& m_host;
    const ::Show& m_show;
    dxCueWorkspace& m_cues;
    dxStatusFields& m_status;
    dxPrompter& m_prompter;
    std::vector<ChannelLabel> m_channelLabels;
    dxLazyPane m_pane;
    dxPreviewController m_preview;
    wxTimer m_timer;
};
