#include "ShowDocument.h"

#include "JournalState.h"
#include "LabelsSidecar.h"
#include "NativePath.h"
#include "SettingsFile.h"
#include "ShowFile.h"
#include "ShowJournal.h"
#include "ShowJson.h"

#include <algorithm>
#include <memory>

dxShowDocument::dxShowDocument(dxViewKeeper& view, int undoLevels)
    : m_view(view), m_history(undoLevels) {}

dxShowDocument::~dxShowDocument() {
    if (m_journal)
        m_journal->End();
}

// The file is read into a show of its own first, so that a failure leaves
// the current one as it was. Its stamp is taken before reading, so that a
// program that rewrites the file meanwhile is noticed rather than missed.
bool dxShowDocument::Load(const wxString& path, std::string& error) {
    auto show = std::make_unique<::Show>();
    FileStamp read = FileStamp::Of(ToNativePath(path));
    ShowLabels labels;
    if (!ReadShowFile(ToNativePath(path), *show, labels, error))
        return false;
    Replace(*show, labels, path);
    m_fileOnDisk = read;
    return true;
}

bool dxShowDocument::FileChangedOnDisk() const {
    if (m_path.empty())
        return false;
    FileStamp now = FileStamp::Of(ToNativePath(m_path));
    return now.exists && now != m_fileOnDisk;
}

void dxShowDocument::NoteFileOnDisk() {
    m_fileOnDisk = m_path.empty() ? FileStamp() : FileStamp::Of(ToNativePath(m_path));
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
    NoteFileOnDisk();
    LabelsChanged();
    ForgetHistory();
}

void dxShowDocument::StartNew() {
    m_show.Reset();
    m_labels = ShowLabels();
    m_path.clear();
    NoteFileOnDisk();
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
    if (m_journal)
        m_journal->RecordEdit(name.utf8_string(), command->Edit());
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

// The entry to undo is the current one before the undo; the one redone is
// the current one after the redo.
bool dxShowDocument::Undo() {
    auto* command = static_cast<dxShowCommand*>(m_history.GetCurrentCommand());
    bool undone = m_history.CanUndo() && m_history.Undo();
    if (undone && m_journal)
        m_journal->RecordUndo(command->Edit());
    if (undone && LabelsChangedBy(command))
        LabelsChanged();
    Changed();
    return undone;
}

bool dxShowDocument::Redo() {
    bool redone = m_history.CanRedo() && m_history.Redo();
    if (redone && m_journal)
        m_journal->RecordRedo(static_cast<dxShowCommand*>(m_history.GetCurrentCommand())->Edit());
    if (redone && LabelsChangedBy(m_history.GetCurrentCommand()))
        LabelsChanged();
    Changed();
    return redone;
}

void dxShowDocument::ForgetHistory() {
    m_history.ClearCommands();
    m_history.MarkAsSaved();
    m_startsUnsaved = false;
    StartJournal();
    Changed();
}

void dxShowDocument::Saved(const wxString& path) {
    m_path = path;
    NoteFileOnDisk();
    m_history.MarkAsSaved();
    m_startsUnsaved = false;
    StartJournal();
    Changed();
}

void dxShowDocument::KeepJournal(std::unique_ptr<ShowJournal> journal) {
    m_journal = std::move(journal);
    StartJournal();
}

void dxShowDocument::StartJournal() {
    if (m_journal)
        m_journal->Begin(m_show, m_path.utf8_string());
}

// The history is rebuilt by making every entry again from the show the
// journal started with, then taking back those that were undone, so that
// the history's own marks (what is done, what was saved) come out as they
// were. Entries past the undo levels fall out on the way; the show then
// differs from its file even with nothing left to undo, as it does after
// undos or redos past the start point.
void dxShowDocument::Recover(JournalState state) {
    dxViewState view = m_view.CaptureView();
    auto start = std::make_unique<::Show>(*state.show);
    for (std::size_t i = state.done; i-- > 0;)
        state.history[i].edit.Revert(*start);
    JournalRecovered(*start, state);
    m_show.Reset();
    m_show = *start;
    // The journal does not know the file as it was read; as it is now is
    // the best guess.
    m_path = wxString::FromUTF8(state.fileName);
    NoteFileOnDisk();
    m_history.ClearCommands();
    m_history.MarkAsSaved();
    for (JournalEntry& entry : state.history) {
        auto* command = new dxShowCommand(m_show, m_view, wxString::FromUTF8(entry.name),
                                          std::move(entry.edit), view);
        command->SetAfter(view);
        m_history.Submit(command);
    }
    std::size_t kept = m_history.GetCommands().GetCount();
    for (std::size_t undone = state.history.size() - state.done; undone > 0 && m_history.CanUndo();
         --undone)
        m_history.Undo();
    m_startsUnsaved = state.compacted || state.stepsOutside != 0 || kept < state.history.size();
    Changed();
}

// The new journal holds what the one recovered held, so that a second crash
// before the next save loses nothing either. A start point that held
// unsaved work (folded in by a compaction, or undone or redone past) stays
// counted as unsaved.
void dxShowDocument::JournalRecovered(const ::Show& start, const JournalState& state) {
    if (!m_journal)
        return;
    bool startUnsaved = state.compacted || state.stepsOutside != 0;
    int folded =
        startUnsaved ? std::max(1, state.edits - static_cast<int>(state.history.size())) : 0;
    m_journal->Begin(start, state.fileName, folded, state.lastEdit);
    for (const JournalEntry& entry : state.history)
        m_journal->RecordEdit(entry.name, entry.edit);
    for (std::size_t i = state.history.size(); i-- > state.done;)
        m_journal->RecordUndo(state.history[i].edit);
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
