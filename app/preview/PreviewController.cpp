#include "PreviewController.h"

#include "PreviewStatus.h"

#include <algorithm>

dxPreviewController::dxPreviewController(dxPreviewWindow& window) : m_window(window) {}

void dxPreviewController::Play(const CueSlots& cueList, int list, int slot, Clock::time_point now) {
    slot = std::max(slot, 0);
    if (!cueList.IsUsed(slot))
        return;
    m_window.ShowPreviewPane();
    m_preview->Play(cueList, slot, now);
    m_playingList = list;
}

void dxPreviewController::PlayPause(const CueSlots* cueList, int list, int slot,
                                    Clock::time_point now) {
    switch (m_preview->State()) {
    case PreviewState::Playing:
        m_preview->Pause(now);
        break;
    case PreviewState::Paused:
        m_preview->Resume(now);
        break;
    case PreviewState::Stopped:
        if (cueList)
            Play(*cueList, list, slot, now);
        break;
    }
    Tick(now);
}

void dxPreviewController::Stop(Clock::time_point now) {
    m_preview->Stop();
    m_window.ShowPreviewLevels(DmxLevels{});
    Tick(now);
}

void dxPreviewController::NextStep(Clock::time_point now) {
    m_preview->NextStep(now);
    Tick(now);
}

void dxPreviewController::Tick(Clock::time_point now) {
    bool changed = m_preview->Update(now);
    bool active = m_preview->State() != PreviewState::Stopped;
    if (active || changed)
        m_window.ShowPreviewLevels(m_preview->Levels());
    if (m_output)
        m_output->Send(active ? m_preview->Levels() : m_window.EditorLevels());
    if (m_playingList >= 0)
        m_window.MarkPlayingStep(m_playingList, m_preview->Position().slot);
    if (!active)
        m_playingList = -1;
    ShowStatus();

    m_window.ArmPreviewTimer(active ? kPlayingTickMs : m_output ? kOutputTickMs : 0);
}

void dxPreviewController::ShowStatus() {
    std::string text = PreviewStatusText(m_preview->State(), m_preview->Position());
    if (m_output)
        text += (text.empty() ? "" : "  ") + OlaStateText(m_output->State(), m_universe);
    m_window.ShowPreviewStatus(wxString::FromUTF8(text));
}

void dxPreviewController::SwitchOutput(bool on, Clock::time_point now) {
    m_outputToOla = on;
    m_output.reset();
    if (on && m_makeOutput)
        m_output = m_makeOutput(m_universe);
    Tick(now);
}

void dxPreviewController::SetUniverse(unsigned universe, Clock::time_point now) {
    m_universe = universe;
    if (m_outputToOla)
        SwitchOutput(true, now);
}
