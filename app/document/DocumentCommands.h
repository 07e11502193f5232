// The File menu's flows around the show's document: New, Open, Save, Save
// As, the recent files and a dropped file, the guard that keeps a modified
// show from being lost, the questions before a settings file leaves steps or
// times out, the SceneBank export of one cuelist, the controller settings,
// and Undo and Redo with what follows every change (the title, the step
// total).
//
// Everything the user is asked or told goes through the dxPrompter; the
// document reads and writes the files without asking anyone. What the
// window itself must do is asked of a dxDocumentWindow.
#pragma once

#include "ProgressWait.h"
#include "Prompter.h"
#include "RecentFiles.h"
#include "ShowDocument.h"

#include <cstdint>
#include <functional>
#include <wx/event.h>
#include <wx/string.h>

class dxCueWorkspace;

// What the document's commands ask of the window.
class dxDocumentWindow {
public:
    virtual void ShowTitle(const wxString& title) = 0;
    // The status bar's message field: what the last command did.
    virtual void ShowStatusMessage(const wxString& text) = 0;
    // The message field back to the keys typed so far.
    virtual void ShowTypedKeys() = 0;
    virtual void ShowStepTotal(int steps, int most) = 0;
    // Nothing in the Editor pane, as a show that starts over leaves it.
    virtual void ClearEditorPane() = 0;
    // The pages and the current step for a show that replaced the previous one.
    virtual void StartOnReplacedShow() = 0;
    // Runs poll under a progress dialog with Cancel until it says the work
    // has ended; Cancel calls cancel, and the work must then end by itself.
    virtual void WaitUnderProgress(const wxString& title, const wxString& text, int maximum,
                                   std::function<void()> cancel, dxProgressWait::Poll poll) = 0;
    // Runs a command that may wait; a close of the window asked during the
    // wait is carried out once the command has returned.
    virtual void RunCommandThatWaits(const std::function<void()>& command) = 0;

protected:
    ~dxDocumentWindow() = default;
};

class dxDocumentCommands {
public:
    // view is what the document keeps around each change; the current
    // cuelist, which the SceneBank export records, is the workspace's.
    dxDocumentCommands(dxDocumentWindow& window, dxShowDocument& document, dxViewKeeper& view,
                       const dxCueWorkspace& cues, dxPrompter& prompter);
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

private:
    void AfterShowChange();
    bool SaveOverLimitAsJson();
    void ReportFileError(const wxString& what, const std::string& reason);

    dxDocumentWindow& m_window;
    dxShowDocument& m_document;
    dxViewKeeper& m_view;
    const dxCueWorkspace& m_cues;
    dxPrompter& m_prompter;
    dxRecentFiles m_recentFiles;
};
