// The Editor pane's caption: which step, preheat or mask its levels came
// from, or that they are new. Loading notes the source; the levels are
// compared when the frame is idle, since they change by mouse, keypad and
// grab alike.

#include "ChannelEditor.h"
#include "CueList.h"
#include "EditorFrame.h"

namespace {
const char* const kEditorCaption = "Editor";

wxString CaptionWith(const wxString& what) {
    return wxString(kEditorCaption) + wxString::FromUTF8(" \xE2\x80\x94 ") + what;
}
} // namespace

void dxEditorFrame::LoadIntoEditor(EditorHolds holds, const DmxLevels& levels) {
    m_editor->SetLevels(levels);
    NoteEditorHolds(holds);
}

// For kStep, the step is the current one.
void dxEditorFrame::NoteEditorHolds(EditorHolds holds) {
    m_editorHolds = holds;
    m_editorCueList = holds == EditorHolds::kStep ? CurCueList() : -1;
    m_editorSlot = holds == EditorHolds::kStep ? CurStep() : -1;
    m_editorLoaded = m_editor->GetLevels();
}

// A step is named as its page is captioned in the current view mode.
wxString dxEditorFrame::EditorCaption() const {
    switch (m_editorHolds) {
    case EditorHolds::kStep: {
        return CaptionWith(
            wxString::Format("%s, step %d", m_cues.CueListName(m_editorCueList), m_editorSlot + 1));
    }
    case EditorHolds::kPreheat:
        return CaptionWith("Preheat");
    case EditorHolds::kMask:
        return CaptionWith("Mask");
    case EditorHolds::kNewLevels:
        return CaptionWith("new levels");
    case EditorHolds::kNothing:
        break;
    }
    return kEditorCaption;
}

void dxEditorFrame::UpdateEditorCaption(wxIdleEvent& event) {
    event.Skip();
    if (m_editorHolds != EditorHolds::kNewLevels && m_editor->GetLevels() != m_editorLoaded)
        m_editorHolds = EditorHolds::kNewLevels;
    wxAuiPaneInfo& pane = m_auiManager.GetPane(m_editor);
    wxString caption = EditorCaption();
    if (pane.IsOk() && pane.caption != caption) {
        pane.Caption(caption);
        m_auiManager.Update();
    }
}
