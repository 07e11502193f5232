#include "ShowDocument.h"

#include "LabelsSidecar.h"
#include "NativePath.h"
#include "SettingsFile.h"
#include "ShowFile.h"
#include "ShowJson.h"

#include <memory>

dxShowDocument::dxShowDocument(dxViewKeeper& view, int undoLevels)
    : m_view(view), m_history(undoLevels) {}

// The file is read into a show of its own first, so that a failure leaves
// the current one as it was.
bool dxShowDocument::Load(const wxString& path, std::string& error) {
    auto show = std::make_unique<::Show>();
    ShowLabels labels;
    if (!ReadShowFile(ToNativePath(path), *show, labels, error))
        return false;
    Replace(*show, labels, path);
    return true;
}

bool dxShowDocument::SaveJson(const wxString& path, std::string& error) {
    if (!WriteShowJsonFile(ToNativePath(path), m_show, m_labels, error))
        return false;
    Saved(path);
    return true;
}

// The settings file first: it is what the controller takes. Without its
// labels file beside it the save has failed all the same, so that the
// labels still count as unsaved.
bool dxShowDocument::SaveSettings(const wxString& path, const ShowImage& image,
                                  std::string& error) {
    const std::string native = ToNativePath(path);
    if (!WriteSettingsFile(native, image, error) || !WriteLabelsSidecar(native, m_labels, error))
        return false;
    Saved(path);
    return true;
}

void dxShowDocument::Replace(const ::Show& show, const ShowLabels& labels, const wxString& path) {
    m_show.Reset();
    m_show = show;
    m_labels = labels;
    m_path = path;
    LabelsChanged();
    ForgetHistory();
}

void dxShowDocument::StartNew() {
    m_show.Reset();
    m_labels = ShowLabels();
    m_path.clear();
    LabelsChanged();
    ForgetHistory();
}

void dxShowDocument::SubmitEdit(const wxString& name, ShowEdit edit, dxViewState before,
                                const std::function<void()>& settle) {
    SubmitEdit(name, std::move(edit), std::move(before), m_labels, settle);
}

void dxShowDocument::SubmitEdit(const wxString& name, ShowEdit edit, dxViewState before,
                                const ShowLabels& labelsBefore,
                                const std::function<void()>& settle) {
    const bool labelsChange = labelsBefore != m_labels;
    if (edit.Empty() && !labelsChange)
        return;
    // Rows a change already made kept in before stay as they were then.
    for (int list : edit.CueLists())
        before.rows.emplace(list, m_view.RowSlotsOf(list));
    auto* command = new dxShowCommand(m_show, m_view, name, std::move(edit), std::move(before));
    if (labelsChange)
        command->ChangeLabels(m_labels, labelsBefore, m_labels);
    m_history.Submit(command);
    if (labelsChange)
        LabelsChanged();
    if (settle)
        settle();
    dxViewState after = m_view.CaptureView();
    for (int list : command->Edit().CueLists())
        after.rows[list] = m_view.RowSlotsOf(list);
    command->SetAfter(std::move(after));
    Changed();
}

void dxShowDocument::EditParts(const wxString& name, const std::function<void()>& op) {
    dxViewState before = m_view.CaptureView();
    ShowParts parts = ShowParts::Of(m_show);
    op();
    ShowEdit edit;
    edit.ChangeParts(parts, ShowParts::Of(m_show));
    SubmitEdit(name, std::move(edit), std::move(before));
}

void dxShowDocument::EditLabels(const wxString& name, const std::function<void(ShowLabels&)>& op) {
    dxViewState before = m_view.CaptureView();
    ShowParts parts = ShowParts::Of(m_show);
    ShowLabels labelsBefore = m_labels;
    op(m_labels);
    ShowEdit edit;
    edit.ChangeParts(parts, ShowParts::Of(m_show));
    SubmitEdit(name, std::move(edit), std::move(before), labelsBefore);
}

bool dxShowDocument::Undo() {
    const wxCommand* undoing = m_history.GetCurrentCommand();
    bool undone = m_history.CanUndo() && m_history.Undo();
    if (undone && LabelsChangedBy(undoing))
        LabelsChanged();
    Changed();
    return undone;
}

bool dxShowDocument::Redo() {
    bool redone = m_history.CanRedo() && m_history.Redo();
    if (redone && LabelsChangedBy(m_history.GetCurrentCommand()))
        LabelsChanged();
    Changed();
    return redone;
}

void dxShowDocument::ForgetHistory() {
    m_history.ClearCommands();
    m_history.MarkAsSaved();
    Changed();
}

void dxShowDocument::Saved(const wxString& path) {
    m_path = path;
    m_history.MarkAsSaved();
    Changed();
}

bool dxShowDocument::LabelsChangedBy(const wxCommand* command) const {
    const auto* change = dynamic_cast<const dxShowCommand*>(command);
    return change && change->ChangesLabels();
}

void dxShowDocument::LabelsChanged() {
    if (m_labelsChanged)
        m_labelsChanged();
}

// The Edit menu's Undo and Redo name what they would do next.
void dxShowDocument::Changed() {
    m_history.SetMenuStrings();
    if (m_changed)
        m_changed();
}
