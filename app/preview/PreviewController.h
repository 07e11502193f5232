// The preview: a cuelist played in real time for the "Preview" pane, the
// timer that drives it, and the DMX that goes out through OLA (the
// preview's levels while it plays, the Editor pane's otherwise). The preview
// never reaches a connected controller, and stopping it leaves the show and
// the Editor pane as they were.
//
// Every step takes the time it happens at, so that a test passes its own
// clock, and the Editor pane's levels, which go out while nothing plays. It
// calls no view: each step returns what the views must now show, and the
// Preview pane applies that (the timer included, at the period asked for).
#pragma once

#include "CuePreview.h"
#include "DmxOutput.h"
#include "PreviewShown.h"

#include <functional>
#include <memory>

class CueSlots;

class dxPreviewController {
public:
    using Clock = dxCuePreview::Clock;
    using OutputMaker = std::function<std::unique_ptr<DmxOutput>(unsigned universe)>;

    // Frames fall due every 30 ms; a tick of a third of that finds each in time.
    static constexpr int kPlayingTickMs = 10;
    // While only the Editor pane goes out, as often as the controller exchange.
    static constexpr int kOutputTickMs = 40;

    const dxCuePreview& Preview() const { return *m_preview; }
    // The cuelist being previewed, -1 when none plays.
    int PlayingList() const { return m_playingList; }

    // From slot of the cuelist, or from its first step for -1, and the pane
    // is to be shown; nothing when that slot holds no step. The frame due at
    // now comes with the next Tick.
    dxPreviewShown Play(const CueSlots& cueList, int list, int slot, Clock::time_point now);
    // Play/Pause: pauses, resumes, or plays as Play does (nothing to play
    // without a cuelist).
    dxPreviewShown PlayPause(const CueSlots* cueList, int list, int slot, Clock::time_point now,
                             const DmxLevels& editorLevels);
    // Stops and clears the pane.
    dxPreviewShown Stop(Clock::time_point now, const DmxLevels& editorLevels);
    dxPreviewShown NextStep(Clock::time_point now, const DmxLevels& editorLevels);
    // The end starts the cuelist over from its first step.
    void SetLoop(bool loop) { m_preview->SetLoop(loop); }
    bool Loops() const { return m_preview->Loops(); }
    // Sends the frame due at now to the output, and returns it with the
    // playing row, the status and the timer's period. A playback that ends
    // within one tick still shows its last frame.
    dxPreviewShown Tick(Clock::time_point now, const DmxLevels& editorLevels);

    // The OLA output: where it is made, whether it is on, and its universe.
    void SetOutputMaker(OutputMaker maker) { m_makeOutput = std::move(maker); }
    dxPreviewShown SwitchOutput(bool on, Clock::time_point now, const DmxLevels& editorLevels);
    bool OutputsToOla() const { return m_outputToOla; }
    unsigned Universe() const { return m_universe; }
    // Nothing changes for the views while the output is off.
    dxPreviewShown SetUniverse(unsigned universe, Clock::time_point now,
                               const DmxLevels& editorLevels);

private:
    wxString StatusText() const;

    std::unique_ptr<dxCuePreview> m_preview = std::make_unique<dxCuePreview>();
    int m_playingList = -1;
    bool m_outputToOla = false;
    unsigned m_universe = 1;
    std::unique_ptr<DmxOutput> m_output;
    OutputMaker m_makeOutput;
};
