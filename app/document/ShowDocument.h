// The show the editor works on, as one document: the Show itself and its
// labels, their undo history, the file it belongs to and whether it has
// changes no save has written. It reads and writes files without asking anyone; the File
// menu's flows ask the user and report the reasons it gives. What the
// window showed around each change it asks of a dxViewKeeper.
//
// With a journal kept (KeepJournal), every entry of the history, every undo
// and every redo is queued to it as it happens, and the journal starts over
// whenever the show is opened, saved, made new or replaced, so that it only
// ever holds the unsaved work. Queueing never waits for the disk.
#pragma once

#include "FileStamp.h"
#include "Show.h"
#include "ShowCommand.h"
#include "ShowImage.h"
#include "ShowLabels.h"
#include "UndoHistory.h"
#include "ViewKeeper.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/string.h>

class ShowJournal;
struct JournalState;

class dxShowDocument {
public:
    dxShowDocument(dxViewKeeper& view, int undoLevels);
    // A clean end: the journal goes with the document.
    ~dxShowDocument();
    dxShowDocument(const dxShowDocument&) = delete;
    dxShowDocument& operator=(const dxShowDocument&) = delete;

    ::Show& Show() { return m_show; }
    const ::Show& Show() const { return m_show; }
    // The patch, the cuelists' names and the steps' notes: changed only
    // through EditLabels or a SubmitEdit that names what they were.
    ShowLabels& Labels() { return m_labels; }
    const ShowLabels& Labels() const { return m_labels; }
    // The file the show was read from or last saved to; empty for a new show.
    const wxString& Path() const { return m_path; }
    // The show has changes that no save has written. A show recovered from
    // a compacted journal has them even with nothing left to undo.
    bool IsModified() const { return m_history.IsDirty() || m_startsUnsaved; }
    dxUndoHistory& History() { return m_history; }
    const dxUndoHistory& History() const { return m_history; }

    // Another program rewrote the show's file since the show was read from
    // it or saved to it (or since NoteFileOnDisk); a file that is gone has
    // not changed.
    bool FileChangedOnDisk() const;
    // The file as it is now is the one the show was read from or saved to,
    // as far as FileChangedOnDisk is concerned.
    void NoteFileOnDisk();

    // Runs after every change to the show, its history or its file.
    void SetChangeListener(std::function<void()> listener) { m_changed = std::move(listener); }
    // Runs after the labels may have changed, before the change listener:
    // an edit of them, its undo and redo, a show loaded, replaced or new.
    void SetLabelsListener(std::function<void()> listener) {
        m_labelsChanged = std::move(listener);
    }

    // Reads a show file in the form it holds in place of the show, with
    // its labels (a settings file's from the labels file beside it). A file
    // that cannot be read changes nothing, and error says why.
    bool Load(const wxString& path, std::string& error);
    // Writes the show's JSON form with the labels, or a settings file of
    // image and the labels file beside it, to path; after a failure the show
    // still belongs to the file it came from.
    bool SaveJson(const wxString& path, std::string& error);
    bool SaveSettings(const wxString& path, const ShowImage& image, std::string& error);
    // show and its labels in place of the current ones, belonging to path:
    // a show that starts over has nothing to undo and no changes to save.
    void Replace(const ::Show& show, const ShowLabels& labels, const wxString& path);
    void Replace(const ::Show& show, const wxString& path) { Replace(show, ShowLabels(), path); }
    // The show as New starts it, without a file.
    void StartNew();

    // Puts a change into the undo history, applying it if it is not applied
    // yet; an empty one changes nothing. settle, when given, runs once the
    // change is made, and what the window shows then is what Redo brings
    // back.
    void SubmitEdit(const wxString& name, ShowEdit edit, dxViewState before,
                    const std::function<void()>& settle = {});
    // The same for a change that has also taken the labels from
    // labelsBefore to what they hold now (a step stored with its note,
    // steps moved with theirs): one entry undoes both.
    void SubmitEdit(const wxString& name, ShowEdit edit, dxViewState before,
                    const ShowLabels& labelsBefore, const std::function<void()>& settle = {});
    // A change of the labels: op changes them, and may change the show's
    // parts outside its cuelists with them (the 16-bit table that a
    // patch's fine channels fill); what it changed becomes one entry.
    void EditLabels(const wxString& name, const std::function<void(ShowLabels&)>& op);
    // A change through ShowParts: op runs on the show, and what it changed
    // in the parts becomes the history's entry.
    void EditParts(const wxString& name, const std::function<void()>& op);
    // False when there was nothing to undo or redo.
    bool Undo();
    bool Redo();
    // Nothing to undo and nothing unsaved.
    void ForgetHistory();

    // From now on every change goes to journal, which starts with the show
    // as it is.
    void KeepJournal(std::unique_ptr<ShowJournal> journal);
    ShowJournal* Journal() { return m_journal.get(); }
    // The show and its undo history as a journal left them: modified, with
    // the file it belongs to, and every entry still there to undo or redo.
    // Undo and Redo of a recovered entry bring back the view as it is now.
    void Recover(JournalState state);

private:
    void Saved(const wxString& path);
    void Changed();
    void StartJournal();
    void JournalRecovered(const ::Show& start, const JournalState& state);
    void LabelsChanged();
    bool LabelsChangedBy(const wxCommand* command) const;

    ::Show m_show;
    ShowLabels m_labels;
    dxViewKeeper& m_view;
    dxUndoHistory m_history;
    wxString m_path;
    FileStamp m_fileOnDisk;
    bool m_startsUnsaved = false;
    std::function<void()> m_changed;
    std::unique_ptr<ShowJournal> m_journal;
    std::function<void()> m_labelsChanged;
};
