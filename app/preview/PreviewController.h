// The preview: a cuelist played in real time for the "Preview" pane, the
// timer that drives it, and the DMX that goes out through OLA (the
// preview's levels while it plays, the Editor pane's otherwise). The preview
// never reaches a connected controller, and stopping it leaves the show and
// the Editor pane as they were.
//
// Every step takes the time it happens at, so that a test passes its own
// clock; the window arms the timer for the period Tick asks for.
#pragma once

#include "CuePreview.h"
#include "DmxOutput.h"

#include <functional>
#include <memory>
#include <wx/string.h>

class CueSlots;

// What the preview asks of the window.
class dxPreviewWindow {
public:
    virtual void ShowPreviewLevels(const DmxLevels& levels) = 0;
    // The Editor pane's levels, which go out while nothing plays.
    virtual const DmxLevels& EditorLevels() const = 0;
    virtual void MarkPlayingStep(int cueList, int slot) = 0;
    // Shown before the clock starts: laying the window out again takes
    // longer than a short cuelist plays.
    virtual void ShowPreviewPane() = 0;
    virtual void ShowPreviewStatus(const wxString& text) = 0;
    // Ticks every periodMs (a timer already ticking at that period goes
    // on); 0 stops them.
    virtual void ArmPreviewTimer(int periodMs) = 0;

protected:
    ~dxPreviewWindow() = default;
};

class dxPreviewController {
public:
    using Clock = dxCuePreview::Clock;
    using OutputMaker = std::function<std::unique_ptr<DmxOutput>(unsigned universe)>;

    // Frames fall due every 30 ms; a tick of a third of that finds each in time.
    static constexpr int kPlayingTickMs = 10;
    // While only the Editor pane goes out, as often as the controller exchange.
    static constexpr int kOutputTickMs = 40;

    explicit dxPreviewController(dxPreviewWindow& window);

    const dxCuePreview& Preview() const { return *m_preview; }
    // The cuelist being previewed, -1 when none plays.
    int PlayingList() const { return m_playingList; }

    // From slot of the cuelist, or from its first step for -1; nothing when
    // that slot holds no step.
    void Play(const CueSlots& cueList, int list, int slot, Clock::time_point now);
    // Play/Pause: pauses, resumes, or plays as Play does (nothing to play
    // without a cuelist).
    void PlayPause(const CueSlots* cueList, int list, int slot, Clock::time_point now);
    // Stops and clears the pane.
    void Stop(Clock::time_point now);
    void NextStep(Clock::time_point now);
    // The end starts the cuelist over from its first step.
    void SetLoop(bool loop) { m_preview->SetLoop(loop); }
    bool Loops() const { return m_preview->Loops(); }
    // A playback that ends within one tick still shows its last frame.
    void Tick(Clock::time_point now);

    // The OLA output: where it is made, whether it is on, and its universe.
    void SetOutputMaker(OutputMaker maker) { m_makeOutput = std::move(maker); }
    void SwitchOutput(bool on, Clock::time_point now);
    bool OutputsToOla() const { return m_outputToOla; }
    unsigned Universe() const { return m_universe; }
    void SetUniverse(unsigned universe, Clock::time_point now);

private:
    void ShowStatus();

    dxPreviewWindow& m_window;
    std::unique_ptr<dxCuePreview> m_preview = std::make_unique<dxCuePreview>();
    int m_playingList = -1;
    bool m_outputToOla = false;
    unsigned m_universe = 1;
    std::unique_ptr<DmxOutput> m_output;
    OutputMaker m_makeOutput;
};
