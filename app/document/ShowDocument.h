// The show the editor works on, as one document: the Show itself, its undo
// history, the file it belongs to and whether it has changes no save has
// written. It reads and writes files without asking anyone; the File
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

    // Reads a show file in the form it holds in place of the show. A file
    // that cannot be read changes nothing, and error says why.
    bool Load(const wxString& path, std::string& error);
    // Writes the show's JSON form, or a settings file of image, to path;
    // after a failure the show still belongs to the file it came from.
    bool SaveJson(const wxString& path, std::string& error);
    bool SaveSettings(const wxString& path, const ShowImage& image, std::string& error);
    // show in place of the current one, belonging to path: a show that
    // starts over has nothing to undo and no changes to save.
    void Replace(const ::Show& show, const wxString& path);
    // The show as New starts it, without a file.
    void StartNew();

    // Puts a change into the undo history, applying it if it is not applied
    // yet; an empty one changes nothing. settle, when given, runs once the
    // change is made, and what the window shows then is what Redo brings
    // back.
    void SubmitEdit(const wxString& name, ShowEdit edit, dxViewState before,
                    const std::function<void()>& settle = {});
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

    ::Show m_show;
    dxViewKeeper& m_view;
    dxUndoHistory m_history;
    wxString m_path;
    FileStamp m_fileOnDisk;
    bool m_startsUnsaved = false;
    std::function<void()> m_changed;
    std::unique_ptr<ShowJournal> m_journal;
};
