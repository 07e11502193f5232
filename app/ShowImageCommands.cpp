// The frame's way between its show and the 65,536-byte show image that
// settings files and the controller share. The format is the core's.

#include "ChannelEditor.h"
#include "EditorFrame.h"
#include "ShortenedSteps.h"
#include "ShowImage.h"
#include "StepTimeText.h"

#include <memory>
#include <wx/msgdlg.h>

namespace {
// Times beyond what the image holds are written as its longest time; the
// user learns which steps before anything is written, and may stop there.
bool AcceptShortenedSteps(wxWindow* parent, const Show& show) {
    std::vector<StepPlace> steps = ShortenedSteps(show);
    if (steps.empty())
        return true;
    wxMessageDialog question(
        parent,
        wxString::Format("The show file and the controller hold times up to %s.\n"
                         "These steps are written with that time:\n%s",
                         TimeToText(kLongestImageTime), ShortenedStepsText(steps)),
        "Message", wxOK | wxCANCEL);
    return question.ShowModal() == wxID_OK;
}
} // namespace

bool dxEditorFrame::BuildImage(std::uint8_t* image) {
    if (!image || !AcceptShortenedSteps(this, m_show))
        return false;
    BuildResult built = ::BuildImage(m_show, image);
    if (!built)
        wxMessageBox(StepLimitMessage(built.limit), "Export Error", wxOK | wxCENTRE);
    return built.ok;
}

void dxEditorFrame::ResetShow() {
    m_editor->ClearLevels();
    NoteEditorHolds(EditorHolds::kNothing);
    m_show.Reset();
}

bool dxEditorFrame::ParseImage(const std::uint8_t* image) {
    ResetShow();
    bool parsed = ::ParseImage(m_show, image);
    // A cuelist that was written empty is shown empty, not as the
    // placeholder step the format keeps in its place.
    if (parsed)
        DropEmptyPlaceholders(m_show);
    return parsed;
}

// As one undoable change, so that Undo gives the previous show back.
void dxEditorFrame::ReplaceShowFromImage(const wxString& name, const std::uint8_t* image) {
    dxViewState before = CaptureView();
    auto replacement = std::make_unique<::Show>();
    if (::ParseImage(*replacement, image))
        DropEmptyPlaceholders(*replacement);
    m_editor->ClearLevels();
    NoteEditorHolds(EditorHolds::kNothing);
    SubmitEdit(name, ShowEdit::Between(m_show, *replacement), std::move(before));
}
