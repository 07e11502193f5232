/*
 * Applies or reverts one show edit, swaps in the labels that go with it, then lets the view follow
 * the edit before a recorded view is restored.
 */
#include "ShowCommand.h"

dxShowCommand::dxShowCommand(::Show& show, dxViewKeeper& view, const wxString& name, ShowEdit edit,
                             dxViewState before)
    : wxCommand(true, name), m_show(show), m_view(view), m_edit(std::move(edit)),
      m_before(std::move(before)) {}

// The first Do comes from the command that makes the change; the window is
// then where that command leaves it.
bool dxShowCommand::Do() {
    m_edit.Apply(m_show);
    if (m_labels)
        m_labels->labels = m_labels->after;
    m_view.FollowEdit(m_edit);
    // The first run restores nothing: SubmitEdit captures the after view only once Submit has run
    // this, so only a redo needs it.
    if (m_done)
        m_view.RestoreView(m_after);
    m_done = true;
    return true;
}

bool dxShowCommand::Undo() {
    m_edit.Revert(m_show);
    if (m_labels)
        m_labels->labels = m_labels->before;
    m_view.FollowEdit(m_edit);
    m_view.RestoreView(m_before);
    return true;
}

void dxShowCommand::ChangeLabels(ShowLabels& labels, ShowLabels before, ShowLabels after) {
    m_labels.reset(new LabelsChange{labels, std::move(before), std::move(after)});
}

std::size_t dxShowCommand::Bytes() const {
    // sizeof(*this) already includes the m_edit object, so its size is taken off once to keep it
    // from counting twice.
    std::size_t bytes = sizeof(*this) + m_edit.Bytes() - sizeof(ShowEdit);
    if (m_labels)
        bytes += sizeof(LabelsChange);
    for (const dxViewState* view : {&m_before, &m_after})
        for (const auto& [list, rows] : view->rows)
            bytes += 64 + rows.capacity() * sizeof(int);
    return bytes;
}
