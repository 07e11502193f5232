// The frame's way between its show and the 65,536-byte show image that
// settings files and the controller share. The format is the core's.

#include "ChannelEditor.h"
#include "EditorFrame.h"
#include "ShowImage.h"

#include <memory>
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
    return ::ParseImage(m_show, image);
}

// As one undoable change, so that Undo gives the previous show back.
void dxEditorFrame::ReplaceShowFromImage(const wxString& name, const std::uint8_t* image) {
    dxViewState before = CaptureView();
    auto replacement = std::make_unique<::Show>();
    ::ParseImage(*replacement, image);
    m_editor->ClearLevels();
    SubmitEdit(name, ShowEdit::Between(m_show, *replacement), std::move(before));
}
