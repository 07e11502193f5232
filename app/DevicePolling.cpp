// The Device DMX pane and the Editor pane as the device controller's live
// DMX follows them, and the Device menu's live-DMX commands.

#include "ChannelDisplay.h"
#include "ChannelEditor.h"
#include "EditorFrame.h"

void dxEditorFrame::ShowLiveLevels(const DmxLevels& levels) {
    m_deviceDisplay->SetLevels(levels);
}

const DmxLevels& dxEditorFrame::LevelsToSend() const {
    return m_editor->GetLevels();
}

void dxEditorFrame::OnViewDmx(wxCommandEvent&) {
    m_auiManager.GetPane(m_deviceDisplay).Show();
    m_auiManager.Update();
}

void dxEditorFrame::OnMergeDmx(wxCommandEvent&) {
    m_device.ToggleMerge();
}

void dxEditorFrame::OnUpdateMergeDmx(wxUpdateUIEvent& event) {
    event.Check(m_device.IsMerging());
}

void dxEditorFrame::OnGrabDmx(wxCommandEvent&) {
    DmxLevels live;
    if (m_device.LiveLevels(live))
        m_editor->SetLevels(live);
}
