// The Editor pane: the levels being edited, where they came from (a step,
// the preheat, the mask, or new), its caption that says so, the keypad
// language's commands and the characters typed as keypad keys.
//
// The frame makes the pane's window and hands it over; what the pane holds
// changes only through Load and NoteHolds, and the caption follows it when
// the window is idle, since the levels change by mouse, keypad and grab
// alike.
#pragma once

#include "EditorHolds.h"
#include "EditorReset.h"
#include "ShowTypes.h"
#include "TypedKeypadKeys.h"
#include "ViewKeeper.h"

#include <wx/string.h>

class CueSlots;
class dxChannelEditor;
class dxCueWorkspace;
class dxStatusFields;
class wxAuiManager;
class wxEvtHandler;
class wxWindow;

// The pane's levels as the controller link takes them: sent with every
// exchange, and replaced by the levels Grab DMX took.
class dxLevelsForDevice {
public:
    virtual const DmxLevels& Levels() const = 0;
    // Levels taken from outside: they are new levels of the pane.
    virtual void TakeLevels(const DmxLevels& levels) = 0;

protected:
    ~dxLevelsForDevice() = default;
};

class dxEditorPane : public dxEditorReset, public dxLevelsForDevice {
public:
    // Characters typed into frame's windows become its keypad commands.
    dxEditorPane(wxWindow& frame, const dxCueWorkspace& cues, dxStatusFields& status);
    dxEditorPane(const dxEditorPane&) = delete;
    dxEditorPane& operator=(const dxEditorPane&) = delete;

    // The pane's window, made by the frame in manager's layout.
    void Attach(dxChannelEditor& editor, wxAuiManager& manager);
    // Clear Editor, the keypad's keys, and the caption when the frame is idle.
    void BindCommands(wxEvtHandler& frame);

    const DmxLevels& Levels() const override;
    EditorHolds Holds() const { return m_holds; }
    // The pane holds levels loaded from slot of cueList, unchanged.
    bool HoldsStep(int cueList, int slot) const;

    // levels in the pane, loaded from holds (for kStep, the current step).
    void Load(EditorHolds holds, const DmxLevels& levels);
    // The levels the pane has now came from holds, or were stored as it.
    void NoteHolds(EditorHolds holds);
    // Steps moved under the pane: it holds its step of cueList only while
    // that slot still holds the levels it loaded.
    void FollowMovedSteps(int cueList, const CueSlots& slots);
    // Nothing in the pane, as a show that starts over leaves it.
    void Empty() override;

    // What the pane shows and holds, for the undo history's view.
    void CaptureInto(dxViewState& view) const;
    void RestoreFrom(const dxViewState& view);

    wxString Caption() const;
    void UpdateCaption();

    void ClearLevels();
    void TakeLevels(const DmxLevels& levels) override;
    bool IsChannelSelected(int channel) const;
    // The keypad keys typed so far, as the status bar shows them.
    wxString TypedKeys() const override;
    // A keypad command by its id, from kIdKeypad0 to kIdKeypadEnter.
    void Keypad(int id);

private:
    const dxCueWorkspace& m_cues;
    dxStatusFields& m_status;
    dxChannelEditor* m_editor = nullptr;
    wxAuiManager* m_manager = nullptr;
    dxTypedKeypadKeys m_typedKeys;
    EditorHolds m_holds = EditorHolds::kNothing;
    int m_cueList = -1; // the step the pane holds, for kStep
    int m_slot = -1;
    DmxLevels m_loaded{};
};
