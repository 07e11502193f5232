/*
 * Turns each preview command into a change of the player and a dxPreviewShown for the views.
 * Except for Play, and SetUniverse while the output is off, the commands end in Tick, which
 * advances the player, sends one frame to the output and gathers what the views need.
 * m_playingList follows the player: Play sets it, and the Tick that finds the player stopped
 * clears it.
 */
#include "PreviewController.h"

#include "PreviewStatus.h"

#include <algorithm>

dxPreviewShown dxPreviewController::Play(const CueSlots& cueList, int list, int slot,
                                         Clock::time_point now) {
    slot = std::max(slot, 0);
    if (!cueList.IsUsed(slot))
        return {};
    m_preview->Play(cueList, slot, now);
    m_playingList = list;
    dxPreviewShown shown;
    shown.showPane = true;
    return shown;
}

dxPreviewShown dxPreviewController::PlayPause(const CueSlots* cueList, int list, int slot,
                                              Clock::time_point now,
                                              const DmxLevels& editorLevels) {
    bool showPane = false;
    switch (m_preview->State()) {
    case PreviewState::Playing:
        m_preview->Pause(now);
        break;
    case PreviewState::Paused:
        m_preview->Resume(now);
        break;
    case PreviewState::Stopped:
        if (cueList)
            showPane = Play(*cueList, list, slot, now).showPane;
        break;
    }
    dxPreviewShown shown = Tick(now, editorLevels);
    // Tick starts from an empty result, so what Play asked for is put back here.
    shown.showPane = showPane;
    return shown;
}

dxPreviewShown dxPreviewController::Stop(Clock::time_point now, const DmxLevels& editorLevels) {
    m_preview->Stop();
    dxPreviewShown shown = Tick(now, editorLevels);
    // With nothing playing, Tick may have no levels to return; default ones still clear the pane.
    if (!shown.levels)
        shown.levels = DmxLevels{};
    return shown;
}

dxPreviewShown dxPreviewController::NextStep(Clock::time_point now, const DmxLevels& editorLevels) {
    m_preview->NextStep(now);
    return Tick(now, editorLevels);
}

dxPreviewShown dxPreviewController::Tick(Clock::time_point now, const DmxLevels& editorLevels) {
    dxPreviewShown shown;
    bool changed = m_preview->Update(now);
    bool active = m_preview->State() != PreviewState::Stopped;
    if (active || changed)
        shown.levels = m_preview->Levels();
    if (m_output)
        m_output->Send(active ? m_preview->Levels() : editorLevels);
    // Read before the list is forgotten below, so the tick that finds the playback ended still
    // reports a row once more, at the player's position by then.
    if (m_playingList >= 0)
        shown.playingRow = dxPlayingRow{m_playingList, m_preview->Position().slot};
    if (!active)
        m_playingList = -1;
    shown.status = StatusText();
    // 10 while playing or paused, 40 with just an output, 0 with neither.
    shown.timerPeriodMs = active ? kPlayingTickMs : m_output ? kOutputTickMs : 0;
    return shown;
}

wxString dxPreviewController::StatusText() const {
    std::string text = PreviewStatusText(m_preview->State(), m_preview->Position());
    if (m_output)
        text += (text.empty() ? "" : "  ") + OlaStateText(m_output->State(), m_universe);
    return wxString::FromUTF8(text);
}

dxPreviewShown dxPreviewController::SwitchOutput(bool on, Clock::time_point now,
                                                 const DmxLevels& editorLevels) {
    m_outputToOla = on;
    m_output.reset();
    if (on && m_makeOutput)
        m_output = m_makeOutput(m_universe);
    return Tick(now, editorLevels);
}

dxPreviewShown dxPreviewController::SetUniverse(unsigned universe, Clock::time_point now,
                                                const DmxLevels& editorLevels) {
    // Kept even while the output is off, for the next SwitchOutput to use.
    m_universe = universe;
    if (!m_outputToOla)
        return {};
    return SwitchOutput(true, now, editorLevels);
}
