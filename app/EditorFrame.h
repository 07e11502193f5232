// The editor's one main window. It owns the show's document
// (dxShowDocument: the show, its undo history and its file) for the life of
// the program and what the window showed around each change for it (dxShownView),
// the rooms that own the cue notebook (dxCueWorkspace), the controller link (dxDeviceController),
// the Device menu's commands with the Device DMX pane (dxDeviceCommands), the wait under a
// progress dialog (dxWindowWait), the preview with its pane (dxPreviewPane), the Timeline pane
// (dxTimelineController), the window's place and layout (dxWindowMemory) and the Help menu
// (dxHelpCommands), the Editor pane and the status fields; it builds the menu bar and binds each
// command to the room that handles it.
#pragma once

#include "CommandIds.h"
#include "CueWorkspace.h"
#include "DeviceCommands.h"
#include "DeviceController.h"
#include "DmxOutput.h"
#include "DocumentCommands.h"
#include "DocumentForDevice.h"
#include "EditingDialogs.h"
#include "EditorPane.h"
#include "FileRequest.h"
#include "HelpCommands.h"
#include "LabelsController.h"
#include "LayoutFrame.h"
#include "MenuKeyboard.h"
#include "PreviewPane.h"
#include "PrintCommands.h"
#include "Prompter.h"
#include "Show.h"
#include "ShowDocument.h"
#include "ShownView.h"
#include "StatusFields.h"
#include "StepEditing.h"
#include "TimelineController.h"
#include "WindowMemory.h"
#include "WindowWait.h"
#include "WorkspaceSelection.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>
#include <wx/aui/aui.h>
#include <wx/cmdproc.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

class dxChannelDisplay;
class dxChannelEditor;
class dxCueList;
class dxTimelinePane;

class dxEditorFrame : public dxLayoutFrame,
                      private dxPreviewHost,
                      private dxTimelineWindow,
                      private dxEditorLevels,
                      private dxEditingWindow,
                      private dxLabelsWindow {
public:
    dxEditorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~dxEditorFrame() override;

    // The File menu's flows, Settings, Undo and Redo.
    dxDocumentCommands& Files() { return m_files; }
    // The show has changes that no Save has written.
    bool IsModified() const { return m_document.IsModified(); }
    // A transfer or an export runs under its progress dialog.
    bool IsWaiting() const { return m_waits.IsWaiting(); }
    const wxCommandProcessor& History() const { return m_document.History(); }
    // From now on the show's journal is kept in the recovery folder, once
    // any journal that an editor which died left there was offered back.
    void KeepJournal();

    // Index of the cuelist on the selected notebook page, -1 without one.
    int SelectedCueList() const { return m_cues.SelectedCueList(); }
    // The list window of a cuelist, made when it is first needed.
    dxCueList& CueListView(int cueList) { return m_cues.CueListView(cueList); }

    int CurCueList() const { return m_cues.CurCueList(); }
    int CurStep() const { return m_cues.CurStep(); }
    const wxString& FileName() const { return m_document.Path(); }
    const ::Show& GetShow() const { return m_document.Show(); }
    dxShowDocument& Document() { return m_document; }
    // Null until the Timeline pane was first shown.
    dxTimelinePane* TimelinePane() const { return m_timeline.Pane(); }

    // The frame asks for file names through this, so that they can be
    // answered without a person at the screen.
    void SetPathAsker(dxPathAsker asker) { m_prompter.SetPathAsker(std::move(asker)); }
    dxHelpCommands& Help() { return m_help; }

    const dxCuePreview& Preview() const { return m_preview.Preview(); }
    // Milliseconds from the preview's first frame to the frame shown.
    std::int64_t PreviewTime() const { return Preview().Position().time; }
    // Where "Output to OLA" sends to; tests put their own output here.
    using OutputMaker = dxPreviewController::OutputMaker;
    void SetOutputMaker(OutputMaker maker) { m_preview.SetOutputMaker(std::move(maker)); }

    // The device link, for tests that step it tick by tick.
    DeviceSession& Session() { return m_device.Session(); }

    const ShowLabels& GetLabels() const { return m_document.Labels(); }
    // The patch and the cuelists' names, and printing, for tests that
    // answer their questions.
    dxLabelsController& Labels() { return m_labels; }
    dxPrintCommands& Printing() { return m_print; }

private:
    void CreateChannelPanes();
    // What the timeline asks of the window.
    bool IsEditorChannelSelected(int channel) const override {
        return m_editorPane.IsChannelSelected(channel);
    }
    void LoadStepIntoEditor(int cueList, int slot) override {
        m_editing.LoadChosenStep(cueList, slot);
    }

    void OnExit(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    // What the step editing commands ask of the Editor pane and the window.
    const DmxLevels& EditedLevels() const override { return m_editorPane.Levels(); }
    void LoadLevels(EditorHolds holds, const DmxLevels& levels) override {
        m_editorPane.Load(holds, levels);
    }
    void NoteEditorHolds(EditorHolds holds) override { m_editorPane.NoteHolds(holds); }
    bool EditorHoldsStep(int cueList, int slot) const override {
        return m_editorPane.HoldsStep(cueList, slot);
    }
    void FollowMovedSteps(int cueList, const CueSlots& slots) override {
        m_editorPane.FollowMovedSteps(cueList, slots);
    }
    bool AskStep(const dxStepProposal& proposal, dxStepAnswer& answer) override {
        return AskStepWithDialog(proposal, answer);
    }
    int ChooseCueList(const wxString& title, const wxString& message,
                      const wxArrayString& choices) override {
        return ChooseCueListWithDialog(this, title, message, choices);
    }
    bool AskFineChannels(Mask16Table& table) override { return AskFineChannelsWithDialog(table); }
    void ShowEditingMessage(const wxString& text) override {
        m_status.Show(StatusField::kMessage, text);
    }

    void OnPageChanged(wxAuiNotebookEvent& event) { m_cues.OnPageChanged(event); }
    void OnStepSelected(wxListEvent& event) { m_cues.OnStepSelected(event); }

    // What the preview asks of the window.
    const DmxLevels& EditorLevels() const override { return m_editorPane.Levels(); }

    // What the labels ask of the window.
    void ShowChannelLabels(const std::vector<ChannelLabel>& labels) override;
    void ShowChannelNames(const std::map<int, std::string>& names) override {
        m_timeline.SetChannelNames(names);
    }
    wxWindow* DialogParent() override { return this; }

    // The document comes first: the members below that carry its show's
    // names refer into it, and the cue lists follow its cuelists until they
    // die.
    dxShowDocument m_document;
    ::Show& m_show = m_document.Show(); // "::": inside a window, Show names wxWindow::Show
    DeviceSettings& m_settings = m_show.m_settings;
    wxAuiManager m_auiManager;
    dxDeviceController m_device{m_waits, m_status, *this, kIdPollTimer};
    dxDocumentForDevice m_deviceShow{m_files, m_cues};
    dxDeviceCommands m_deviceCommands{m_device,     m_waits,      m_status,
                                      m_editorPane, m_deviceShow, m_prompter};
    dxWindowWait m_waits{*this}; // a transfer or an export, and a close put off meanwhile
    dxCueWorkspace m_cues;
    dxChannelEditor* m_editor = nullptr;

    dxPreviewPane m_preview{m_auiManager, *this, m_show, m_cues, m_status, m_prompter};
    dxTimelineController m_timeline{m_auiManager, *this, m_show, m_cues, m_preview.Controller()};
    dxStatusFields m_status{*this};

    dxDialogPrompter m_prompter;
    dxHelpCommands m_help;
    dxEditorPane m_editorPane{*this, m_cues, m_status};
    // What the document keeps around each change: the workspace's place and
    // rows, and what the Editor pane holds.
    dxShownView m_shownView{m_cues, m_editorPane, m_settings};
    dxWorkspaceSelection m_stepSelection{m_cues};
    dxStepEditing m_editing{m_document, m_shownView, m_stepSelection, *this, m_prompter, *this};
    dxDocumentCommands m_files{m_document, m_shownView, m_cues,  m_editorPane,
                               m_prompter, m_status,    m_waits, *this};
    dxLabelsController m_labels{*this, m_document, m_cues};
    dxPrintCommands m_print{*this, m_document};
    dxMenuKeyboard m_menuKeyboard{*this};
    dxWindowMemory m_windowMemory{*this, m_auiManager};

    wxDECLARE_EVENT_TABLE();
};
