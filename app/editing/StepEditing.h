// The Edit menu's commands on steps and whole cuelists, the preheat, the
// mask and the 16-bit table, and a chosen row's step loaded into the Editor
// pane. Every change goes to the show's document as one named entry of its
// undo history; the commands work on the selection's current place, ask
// through the prompter and the window's dialogs, and never hold a window of
// their own.
#pragma once

#include "EditingWindow.h"
#include "EditorLevels.h"
#include "ShowTypes.h"
#include "StepSelection.h"

#include <functional>
#include <initializer_list>
#include <vector>
#include <wx/string.h>

class dxPrompter;
class dxShowDocument;
class dxViewKeeper;
class ShowLabels;
class wxEvtHandler;
struct Show;
struct dxViewState;

class dxStepEditing {
public:
    // view is the one the document keeps its views with.
    dxStepEditing(dxShowDocument& document, dxViewKeeper& view, dxStepSelection& selection,
                  dxEditorLevels& editor, dxPrompter& prompter, dxEditingWindow& window);
    dxStepEditing(const dxStepEditing&) = delete;
    dxStepEditing& operator=(const dxStepEditing&) = delete;

    void BindCommands(wxEvtHandler& frame);

    void RecordStep();
    void AddStep();
    void DeleteStep();
    void ClearCuelist();
    void PreheatEdit();
    void PreheatStore();
    void PreheatClear();
    void MaskEdit();
    void MaskStore();
    void MaskClear();
    void FineChannels();

    void CopySteps();
    void CutSteps();
    void PasteSteps();
    void InsertStep();
    void MoveSteps(bool up);
    // The selected rows of cueList dropped before the row of beforeSlot
    // (-1: after the last step).
    void DropSteps(int cueList, int beforeSlot);
    void CopyCuelist();
    void SwapCuelists();

    // A row chosen in a list: its step goes into the Editor pane.
    void LoadChosenStep(int cueList, int slot);

private:
    ::Show& TheShow();
    ShowLabels& TheLabels();
    // Stores the Editor pane's levels as the step the dialog names, as the
    // undo history's entry name.
    void StoreStepWithDialog(const wxString& name, const dxViewState& before, int stepNumber,
                             StepTime fade, StepTime duration);
    void LeaveSteps();
    // Every change to the cuelists goes through here and becomes one entry
    // of the undo history, named as the Edit menu's Undo names it; the rows
    // follow the slots themselves, the Editor pane is kept honest here.
    // change says whether it changed anything; so does the result. What
    // change does to the steps' notes (their labels) is part of the entry.
    bool ChangeCueLists(const wxString& name, std::initializer_list<int> cueLists,
                        const std::function<bool()>& change);
    std::vector<CueStep> SelectedStepsOf(int cueList);
    std::vector<CueStep> CopySelectedSteps(const wxString& caption);
    void SelectChangedSteps(int cueList, const std::vector<int>& slots);
    int ChooseOtherCueList(const wxString& title, const wxString& message);

    dxShowDocument& m_document;
    dxViewKeeper& m_view;
    dxStepSelection& m_selection;
    dxEditorLevels& m_editor;
    dxPrompter& m_prompter;
    dxEditingWindow& m_window;
};
