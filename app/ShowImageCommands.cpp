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
bool AcceptShortenedSteps(dxPrompter& prompter, const Show& show) {
    std::vector<StepPlace> steps = ShortenedSteps(show);
    if (steps.empty())
        return true;
    dxQuestion question{wxString::Format("The show file and the controller hold times up to %s.\n"
                                         "These steps are written with that time:\n%s",
                                         TimeToText(kLongestImageTime), ShortenedStepsText(steps)),
                        "Message", wxOK | wxCANCEL};
    return prompter.Ask(question) == wxID_OK;
}
} // namespace

bool dxEditorFrame::BuildImage(std::uint8_t* image) {
    if (!image || !AcceptShortenedSteps(m_prompter, m_show))
        return false;
    BuildResult built = ::BuildImage(m_show, image);
    if (!built)
        m_prompter.Tell(StepLimitMessage(built.limit), "Export Error");
    return built.ok;
}

void dxEditorFrame::ResetShow() {
    EmptyEditorPane();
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
    EmptyEditorPane();
    m_document.SubmitEdit(name, ShowEdit::Between(m_show, *replacement), std::move(before));
}
