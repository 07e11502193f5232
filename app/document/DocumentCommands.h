// The File menu's flows around the show's document: New, Open, Save, Save
// As, the recent files and a dropped file, the guard that keeps a modified
// show from being lost, the questions before a settings file leaves steps or
// times out, the SceneBank export of one cuelist, the controller settings,
// and Undo and Redo with what follows every change (the title, the step
// total).
//
// Everything the user is asked or told goes through the dxPrompter; the
// document reads and writes the files without asking anyone. What follows
// a change is shown by the rooms that own it: the window's title, the
// status fields, the workspace's pages, the Editor pane and the wait under
// a progress dialog.
#pragma once

#include "DiskChangeGuard.h"
#include "EditorReset.h"
#include "Prompter.h"
#include "RecentFiles.h"
#include "ShowDocument.h"

#include <cstdint>
#include <wx/event.h>
#include <wx/string.h>

class dxCueWorkspace;
class dxStatusFields;
class dxWaiting;
class wxTopLevelWindow;

class dxDocumentCommands {
public:
    // view is what the document keeps around each change; the current
    // cuelist, which the SceneBank export records, is the workspace's, and
    // so are the pages a replaced show starts on. The export waits under
    // waits; window's title names the show.
    dxDocumentCommands(dxShowDocument& document, dxViewKeeper& view, dxCueWorkspace& cues,
                       dxEditorReset& editor, dxPrompter& prompter, dxStatusFields& status,
                       dxWaiting& waits, wxTopLevelWindow& window);
    dxDocumentCommands(const dxDocumentCommands&) = delete;
    dxDocumentCommands& operator=(const dxDocumentCommands&) = delete;

    // The File menu's commands, the recent files', Settings, Undo and Redo.
    void BindCommands(wxEvtHandler& frame);
    // The recent files go into the File menu under Open.
    void CreateRecentFilesMenu(wxMenu& fileMenu) { m_recentFiles.CreateMenu(fileMenu); }

    void New();
    void Open();
    // The recent file at index (0 the newest), as Open would open it.
    void OpenRecentFile(size_t index);
    void SaveAs();
    void ExportToSceneBank();
    void EditSettings();
    void Undo();
    void Redo();

    // A file is read in the form it holds; a path ending in .json is written
    // as the show's JSON form, any other as a settings file. Both say what
    // went wrong themselves.
    bool LoadFile(const wxString& path);
    bool SaveFile(const wxString& path);
    // A typed name without any extension is saved as a settings file.
    bool SaveFileWithExtension(const wxString& typed);
    // Before anything replaces or ends a modified show: asks whether to save
    // it first. False when the user cancelled or the save failed; the show
    // must then stay.
    bool ConfirmDiscard();
    // Opens a file in place of the show, after ConfirmDiscard (for a file
    // dropped on the window, say).
    bool OpenShowFile(const wxString& path);
    // Save as File > Save does it: with a question for the path when the
    // show has no file yet. False when nothing was written.
    bool SaveShow();
    // Before Save or Export writes an image: no step may be left out
    // unasked. False when the user cancelled.
    bool ConfirmNoUnwrittenSteps();
    // Records the current cuelist into path.
    void ExportSceneBank(const wxString& path);

    // Fills a 65,536-byte image from the show; false (after telling the
    // user) when the steps do not fit, or without an image.
    bool BuildImage(std::uint8_t* image);
    // The image's show in place of the current one, as an undoable change.
    void ReplaceShowFromImage(const wxString& name, const std::uint8_t* image);
    // The show a New starts with and an empty Editor pane, keeping the file
    // and the history.
    void ResetShow();

    // After the show, its history or its file changed.
    void UpdateTitle();
    void UpdateStepTotal();

    // When the window becomes active again: an unmodified show whose file
    // another program changed is offered to be read again.
    void OfferReload();

private:
    void AfterShowChange();
    // The status bar's message field back to the keys typed so far.
    void ShowTypedKeys();
    // Save As's question for a path, then the save. False when nothing was
    // written.
    bool SaveShowAs();
    bool SaveOverLimitAsJson();
    bool ShortenTimesForImage();
    void ReportFileError(const wxString& what, const std::string& reason);

    dxShowDocument& m_document;
    dxViewKeeper& m_view;
    dxCueWorkspace& m_cues;
    dxEditorReset& m_editor;
    dxPrompter& m_prompter;
    dxStatusFields& m_status;
    dxWaiting& m_waits;
    wxTopLevelWindow& m_window;
    dxRecentFiles m_recentFiles;
    dxDiskChangeGuard m_diskChanges{m_document, m_prompter};
};
