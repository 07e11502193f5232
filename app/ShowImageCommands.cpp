// The frame's way between its show and the 65,536-byte show image that
// settings files and the controller share. The format is the core's.

#include "ChannelEditor.h"
#include "EditorFrame.h"
#include "ShowImage.h"

#include <wx/msgdlg.h>

bool dxEditorFrame::BuildImage(std::uint8_t* image) {
    if (!image)
        return false;
    BuildResult built = ::BuildImage(m_show, image);
    if (!built)
        wxMessageBox(StepLimitMessage(built.limit), "Export Error", wxOK | wxCENTRE);
    return built.ok;
}

bool dxEditorFrame::ParseImage(const std::uint8_t* image) {
    m_editor->ClearLevels();
    NoteEditorHolds(EditorHolds::kNothing);
    bool parsed = ::ParseImage(m_show, image);
    // A cuelist that was written empty is shown empty, not as the
    // placeholder step the format keeps in its place.
    if (parsed)
        DropEmptyPlaceholders(m_show);
    return parsed;
}
