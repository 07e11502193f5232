#include "ShowDocument.h"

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
    if (!ReadShowFile(ToNativePath(path), *show, error))
        return false;
    Replace(*show, path);
    return true;
}

bool dxShowDocument::SaveJson(const wxString& path, std::string& error) {
    if (!WriteShowJsonFile(ToNativePath(path), m_show, error))
        return false;
    Saved(path);
    return true;
}

bool dxShowDocument::SaveSettings(const wxString& path, const ShowImage& image,
                                  std::string& error) {
    if (!WriteSettingsFile(ToNativePath(path), image, error))
        return false;
    Saved(path);
    return true;
}

void dxShowDocument::Replace(const ::Show& show, const wxString& path) {
    m_show.Reset();
    m_show = show;
    m_path = path;
    ForgetHistory();
}

void dxShowDocument::StartNew() {
    m_show.Reset();
    m_path.clear();
    ForgetHistory();
}

void dxShowDocument::SubmitEdit(const wxString& name, ShowEdit edit, dxViewState before,
                                const std::function<void()>& settle) {
    if (edit.Empty())
        return;
    // Rows a change already made kept in before stay as they were then.
    for (int list : edit.CueLists())
        before.rows.emplace(list, m_view.RowSlotsOf(list));
    auto* command = new dxShowCommand(m_show, m_view, name, std::move(edit), std::move(before));
    m_history.Submit(command);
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

bool dxShowDocument::Undo() {
    bool undone = m_history.CanUndo() && m_history.Undo();
    Changed();
    return undone;
}

bool dxShowDocument::Redo() {
    bool redone = m_history.CanRedo() && m_history.Redo();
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

// The Edit menu's Undo and Redo name what they would do next.
void dxShowDocument::Changed() {
    m_history.SetMenuStrings();
    if (m_changed)
        m_changed();
}
