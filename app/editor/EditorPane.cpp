/*
 * Keeps the channel editor's levels together with a note of where they came from and a copy of
 * them as loaded or stored. Edits do not report themselves: the idle handler compares the editor
 * with that copy, and a difference turns the note into new levels and changes the caption. Attach
 * must come before the calls that reach the editor, as only UpdateCaption tolerates its absence.
 */
#include "EditorPane.h"

#include "ChannelEditor.h"
#include "CommandIds.h"
#include "CueSlots.h"
#include "CueWorkspace.h"
#include "KeypadCommand.h"
#include "StatusFields.h"

#include <wx/aui/aui.h>
#include <wx/translation.h>

namespace {
wxString EditorCaption() {
    // TRANSLATORS: the caption of the pane where a step's levels are set.
    return _("Editor");
}

// The dash is spelled as UTF-8 bytes and decoded explicitly, so it does not depend on the locale's
// character set.
wxString CaptionWith(const wxString& what) {
    return EditorCaption() + wxString::FromUTF8(" \xE2\x80\x94 ") + what;
}
} // namespace

dxEditorPane::dxEditorPane(wxWindow& frame, const dxCueWorkspace& cues, dxStatusFields& status)
    : m_cues(cues), m_status(status), m_typedKeys(frame) {}

void dxEditorPane::Attach(dxChannelEditor& editor, wxAuiManager& manager) {
    m_editor = &editor;
    m_manager = &manager;
}

void dxEditorPane::BindCommands(wxEvtHandler& frame) {
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { ClearLevels(); }, kIdClearEditor);
    // One handler serves the whole range of keypad ids, and Keypad tells them apart by the event's
    // id.
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent& event) { Keypad(event.GetId()); }, kIdKeypad0,
        kIdKeypadFixture);
    frame.Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        // Without Skip the idle event would stop here and not reach other handlers.
        event.Skip();
        UpdateCaption();
    });
}

const DmxLevels& dxEditorPane::Levels() const {
    return m_editor->GetLevels();
}

bool dxEditorPane::HoldsStep(int cueList, int slot) const {
    return m_holds == EditorHolds::kStep && m_cueList == cueList && m_slot == slot;
}

void dxEditorPane::Load(EditorHolds holds, const DmxLevels& levels) {
    // The levels go in first because NoteHolds reads them back from the editor as the loaded copy;
    // the other way round, the next idle comparison would see a change.
    m_editor->SetLevels(levels);
    NoteHolds(holds);
}

void dxEditorPane::NoteHolds(EditorHolds holds) {
    m_holds = holds;
    // A step is taken to be the workspace's current place, so the caller must have set that place
    // before noting kStep.
    m_cueList = holds == EditorHolds::kStep ? m_cues.CurCueList() : -1;
    m_slot = holds == EditorHolds::kStep ? m_cues.CurStep() : -1;
    m_loaded = m_editor->GetLevels();
}

void dxEditorPane::FollowMovedSteps(int cueList, const CueSlots& slots) {
    if (m_holds != EditorHolds::kStep || m_cueList != cueList)
        return;
    const DmxLevels* levels = slots.GetLevels(m_slot);
    // An empty slot, or one with other levels than those loaded, no longer backs the pane. If slot
    // 2 was loaded and an insertion pushes its step to slot 3, slot 2 now has different levels and
    // the pane turns to new levels; a step with equal levels moved into slot 2 keeps the note.
    if (!levels || *levels != m_loaded)
        m_holds = EditorHolds::kNewLevels;
}

void dxEditorPane::Empty() {
    m_editor->ClearLevels();
    NoteHolds(EditorHolds::kNothing);
}

void dxEditorPane::CaptureInto(dxViewState& view) const {
    view.editorLevels = m_editor->GetLevels();
    view.editorHolds = static_cast<int>(m_holds);
    view.editorCueList = m_cueList;
    view.editorSlot = m_slot;
    view.editorLoaded = m_loaded;
}

void dxEditorPane::RestoreFrom(const dxViewState& view) {
    // The fields are set directly, not through NoteHolds, which would take the current place and
    // make the restored levels the loaded copy, losing the difference between edited and loaded
    // levels.
    m_editor->SetLevels(view.editorLevels);
    m_holds = static_cast<EditorHolds>(view.editorHolds);
    m_cueList = view.editorCueList;
    m_slot = view.editorSlot;
    m_loaded = view.editorLoaded;
}

// A step is named as its page is captioned in the current view mode.
wxString dxEditorPane::Caption() const {
    switch (m_holds) {
    case EditorHolds::kStep:
        // Slots count from 0 and captions from 1, so slot 1 reads as step 2.
        return CaptionWith(
            // TRANSLATORS: what the Editor pane holds: a cuelist's page name and a
            // step number, as in "Button 1, step 2".
            wxString::Format(_("%s, step %d"), m_cues.CueListName(m_cueList), m_slot + 1));
    case EditorHolds::kPreheat:
        return CaptionWith(_("Preheat"));
    case EditorHolds::kMask:
        return CaptionWith(_("Mask"));
    case EditorHolds::kNewLevels:
        // TRANSLATORS: levels set in the Editor pane that no step holds yet.
        return CaptionWith(_("new levels"));
    case EditorHolds::kNothing:
        break;
    }
    return EditorCaption();
}

void dxEditorPane::UpdateCaption() {
    if (!m_editor)
        return;
    // This goes one way: setting the levels back by hand does not bring the old source back, only
    // a load, a note or a restored view does.
    if (m_holds != EditorHolds::kNewLevels && m_editor->GetLevels() != m_loaded)
        m_holds = EditorHolds::kNewLevels;
    wxAuiPaneInfo& pane = m_manager->GetPane(m_editor);
    wxString caption = Caption();
    // Update lays out the whole frame again, so it runs only when the text differs, not at every
    // idle.
    if (pane.IsOk() && pane.caption != caption) {
        pane.Caption(caption);
        m_manager->Update();
    }
}

void dxEditorPane::ClearLevels() {
    // Unlike Empty, this leaves the note alone; the next idle comparison decides whether the
    // cleared levels count as new.
    m_editor->ClearLevels();
}

// Full both ends the command and carries it out; every key leaves the
// command as it now reads in the status bar.
void dxEditorPane::Keypad(int id) {
    // Relies on the ten digit ids being consecutive with kIdKeypadPlus above them: kIdKeypad0 + 7
    // pushes 7.
    if (id >= kIdKeypad0 && id < kIdKeypadPlus) {
        m_editor->PushKey(static_cast<std::int8_t>(id - kIdKeypad0));
    } else if (id == kIdKeypadPlus) {
        m_editor->PushKey(kKeyPlus);
    } else if (id == kIdKeypadMinus) {
        m_editor->PushKey(kKeyMinus);
    } else if (id == kIdKeypadThru) {
        m_editor->PushKey(kKeyThru);
    } else if (id == kIdKeypadAt) {
        m_editor->PushKey(kKeyAt);
    } else if (id == kIdKeypadFixture) {
        m_editor->PushKey(kKeyFixture);
    } else if (id == kIdKeypadFull) {
        m_editor->PushKey(kKeyFull);
        m_editor->ExecuteKeys();
        m_editor->ClearKeys();
    } else if (id == kIdKeypadBackspace) {
        m_editor->PopKey();
    } else if (id == kIdKeypadEnter) {
        m_editor->ExecuteKeys();
        m_editor->ClearKeys();
    }
    m_status.Show(StatusField::kMessage, m_editor->KeysText());
}

void dxEditorPane::TakeLevels(const DmxLevels& levels) {
    // The source is not touched here; levels that differ from the loaded copy become new levels at
    // the next caption update.
    m_editor->SetLevels(levels);
}

bool dxEditorPane::IsChannelSelected(int channel) const {
    return m_editor->IsSelected(channel);
}

wxString dxEditorPane::TypedKeys() const {
    return m_editor->KeysText();
}
