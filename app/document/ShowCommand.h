// One undoable change to the show, as the document's undo history keeps it:
// the show's delta, and what the window showed before and after it, so
// that Undo and Redo bring back the rows, the selection and the Editor
// pane too.
#pragma once

#include "Show.h"
#include "ShowEdit.h"
#include "ViewKeeper.h"

#include <wx/cmdproc.h>

class dxShowCommand : public wxCommand {
public:
    dxShowCommand(::Show& show, dxViewKeeper& view, const wxString& name, ShowEdit edit,
                  dxViewState before);

    bool Do() override;
    bool Undo() override;

    // What the window showed once the change was made, for Redo.
    void SetAfter(dxViewState after) { m_after = std::move(after); }
    const ShowEdit& Edit() const { return m_edit; }
    std::size_t Bytes() const;

private:
    ::Show& m_show;
    dxViewKeeper& m_view;
    ShowEdit m_edit;
    dxViewState m_before;
    dxViewState m_after;
    bool m_done = false;
};
