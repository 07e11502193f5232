// One undoable change to the show, as the document's undo history keeps it:
// the show's delta, the labels before and after when the change touched
// them, and what the window showed before and after it, so that Undo and
// Redo bring back the rows, the selection and the Editor pane too.
#pragma once

#include "Show.h"
#include "ShowEdit.h"
#include "ShowLabels.h"
#include "ViewKeeper.h"

#include <memory>
#include <wx/cmdproc.h>

class dxShowCommand : public wxCommand {
public:
    dxShowCommand(::Show& show, dxViewKeeper& view, const wxString& name, ShowEdit edit,
                  dxViewState before);

    bool Do() override;
    bool Undo() override;

    // What the window showed once the change was made, for Redo.
    void SetAfter(dxViewState after) { m_after = std::move(after); }
    // The change also takes labels from before to after.
    void ChangeLabels(ShowLabels& labels, ShowLabels before, ShowLabels after);
    const ShowEdit& Edit() const { return m_edit; }
    bool ChangesLabels() const { return m_labels != nullptr; }
    std::size_t Bytes() const;

private:
    ::Show& m_show;
    dxViewKeeper& m_view;
    ShowEdit m_edit;
    // Kept whole: labels are small, and most changes leave them alone.
    struct LabelsChange {
        ShowLabels& labels;
        ShowLabels before;
        ShowLabels after;
    };
    std::unique_ptr<LabelsChange> m_labels;
    dxViewState m_before;
    dxViewState m_after;
    bool m_done = false;
};
