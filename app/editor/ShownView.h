// What the window shows around a change to the show, as the show's document
// keeps it for Undo and Redo: the workspace's current place, the highlighted
// row of its cuelist and the order of the rows, and what the Editor pane
// holds. Each of the two keeps owning its own part; this only reads them
// into one dxViewState and gives them back.
#pragma once

#include "ViewKeeper.h"

#include <vector>

class dxCueWorkspace;
class dxEditorPane;
struct DeviceSettings;

class dxShownView : public dxViewKeeper {
public:
    // settings are the show's, whose Up/Down playback option decides the
    // workspace's pages.
    dxShownView(dxCueWorkspace& cues, dxEditorPane& editor, const DeviceSettings& settings)
        : m_cues(cues), m_editor(editor), m_settings(settings) {}
    dxShownView(const dxShownView&) = delete;
    dxShownView& operator=(const dxShownView&) = delete;

    dxViewState CaptureView() const override;
    std::vector<int> RowSlotsOf(int cueList) const override;
    void RestoreView(const dxViewState& view) override;
    void FollowEdit(const ShowEdit& edit) override;

private:
    dxCueWorkspace& m_cues;
    dxEditorPane& m_editor;
    const DeviceSettings& m_settings;
};
