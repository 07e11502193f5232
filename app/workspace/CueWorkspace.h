// The cue notebook: which cuelists have pages in the view mode, the list
// windows and the order of their rows, and the one current cuelist and step
// that the step commands work on.
//
// The current place is set in one function, SetCurrent, whether a page was
// chosen, a row clicked, a step stored or a change undone, and the
// highlighted row follows it there: a page comes up with no step current and
// no row highlighted, so a highlighted row is always the step a command
// would take.
#pragma once

#include "ShowTypes.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>
#include <wx/aui/auibook.h>
#include <wx/listctrl.h>

class CueRowFollower;
class dxCueList;
class dxCuePage;
class ShowLabels;
struct Show;

enum class ViewMode { kButtons, kFaders, kButtonsAndFaders, kContacts, kPartnerMini, kGripPanel };

// The View Mode menu's command of a mode, and the mode of a command.
int ViewModeCommand(ViewMode mode);
ViewMode ViewModeOfCommand(int id);

class dxCueWorkspace {
public:
    // A row selected by the user (or by anything but the workspace itself):
    // the step has become the current one.
    using StepChosen = std::function<void(int cueList, int slot)>;
    // Selected rows of a list dragged before the row of beforeSlot (-1: after the last).
    using StepsDropped = std::function<void(int cueList, int beforeSlot)>;
    // A command's first step in a list that was not the current one.
    using StepOnChange = std::function<int(const dxCueList& list)>;
    // For commands that take the cuelist only.
    static int NoStep(const dxCueList&) { return -1; }

    dxCueWorkspace(wxWindow& frame, ::Show& show, StepChosen chosen, StepsDropped dropped);
    ~dxCueWorkspace();
    dxCueWorkspace(const dxCueWorkspace&) = delete;
    dxCueWorkspace& operator=(const dxCueWorkspace&) = delete;

    // Makes the notebook as the manager's centre pane.
    void Create(wxAuiManager& manager);

    const wxAuiNotebook& Notebook() const { return m_notebook; }
    // The list window of a cuelist, made when it is first needed: the
    // selected page's at once, the other pages' when the window is idle.
    dxCueList& CueListView(int cueList);
    // Index of the cuelist on the selected page, -1 without one.
    int SelectedCueList() const;
    // Most view modes show only some of the 30 lists, and each list window
    // adds to the start-up time, so a cuelist gets its window only when its
    // page is shown, the window is idle with the page on the notebook, or a
    // command needs it; these answer for a list without making it.
    std::vector<int> RowSlotsOf(int cueList) const;
    void SetRowOrderOf(int cueList, const std::vector<int>& slots);
    int SelectedStepOf(int cueList) const;
    void SelectStepsOf(int cueList, const std::vector<int>& slots);
    // The row of slot alone, as a click selects it (none for -1).
    void SelectStepOf(int cueList, int slot);
    // Selects the page of cueList when it has one.
    void ShowPageOf(int cueList);
    int PageOf(int cueList) const;
    // As its page is captioned in the current view mode, without the
    // cuelist's own name; a list without a page by its number.
    wxString CueListName(int cueList) const;
    // The pages take the cuelists' names after their captions ("Button 3 ·
    // Walk-in") and the lists show the steps' notes, from now on and each
    // time this is called again after the labels changed. labels must
    // outlive the workspace.
    void FollowLabels(const ShowLabels& labels);
    // No row of any list stays highlighted.
    void DeselectSteps();

    ViewMode Mode() const { return m_mode; }
    // The pages of mode; the first page then comes up selected, and no step
    // is current.
    void ShowMode(ViewMode mode, bool upDownPlayback);
    // The pages again after the playback setting changed: the selected page
    // and the current step stay while their page does.
    void FollowPlaybackSetting(bool upDownPlayback);
    // A show that replaced the previous one gets the pages its own playback
    // setting asks for in the mode, and no step of the old show stays
    // current.
    void StartOnReplacedShow();
    // The View Mode menu's command: the pages of mode, marked in the menu
    // also when a key or a test chose it.
    void ChooseMode(ViewMode mode);
    // The next or the previous page, around the ends.
    void AdvancePage(bool forward);
    // The View Mode menu and the page keys.
    void BindCommands(wxEvtHandler& frame);

    int CurCueList() const { return m_curCueList; }
    int CurStep() const { return m_curStep; }
    // The one way the current place changes. A step of -1 is none.
    void SetCurrent(int cueList, int step);
    // The current cuelist after following the selected page; null when
    // there is none. When that is another list than the current one, the
    // current step starts over at stepOnChange of the new list, since the
    // old step number meant nothing there.
    dxCueList* FollowSelectedPage(const StepOnChange& stepOnChange);

    // The notebook's and the lists' events, which reach the frame first.
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnStepSelected(wxListEvent& event);

private:
    // The pages of the mode, keeping those that stay as they are; the number kept.
    size_t LayOutPages(bool upDownPlayback);
    void SelectFirstPageAgain();
    int CueListIndex(const wxWindow* page) const;
    // The page of cueList, made hidden when it is first needed.
    dxCuePage& PageWindowOf(int cueList);
    // The lists of the pages that have none yet, one per idle turn, so a
    // key or a click waits at most for one list.
    void MakeListsWhenIdle();
    void OnIdle(wxIdleEvent& event);
    // A page's tab: its caption with its cuelist's name after it.
    wxString PageText(int cueList, const wxString& caption) const;
    // A list shows the Note column once any of its steps has a note.
    void ShowNotesOf(int cueList);
    // Highlights the row of step alone, or no row of cueList for -1; a
    // step among several highlighted rows keeps them.
    void HighlightStep(int cueList, int step);

    wxWindow& m_frame;
    ::Show& m_show;
    StepChosen m_chosen;
    StepsDropped m_dropped;
    ViewMode m_mode = ViewMode::kButtons;
    wxAuiNotebook m_notebook;
    std::array<dxCuePage*, kCueListCount> m_pages{};    // null until made
    std::array<dxCueList*, kCueListCount> m_cueLists{}; // null until made
    bool m_makingWhenIdle = false;
    // The row order of each cuelist that has no window yet.
    std::array<std::unique_ptr<CueRowFollower>, kCueListCount> m_unlistedRows;
    // The caption the view mode gives each list with a page.
    std::array<wxString, kCueListCount> m_captions;
    const ShowLabels* m_labels = nullptr;
    int m_curCueList = 0;
    int m_curStep = -1;
    // While the workspace highlights a row itself, the list's selection
    // event is its own echo, not a choice.
    bool m_highlighting = false;
};
