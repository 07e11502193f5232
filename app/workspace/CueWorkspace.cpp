/*
 * Tracks each cuelist's rows in one of two forms: a row follower from Create on, then a list
 * window once CueListView has swapped it in. The row and selection methods ask whichever form
 * exists, so Create has to run before them. Page changes, row clicks and commands all set the
 * current place through SetCurrent, which highlights the step's row in turn. Labels reach the tabs
 * and the lists already made through FollowLabels, and a later list picks up its notes as it is
 * made.
 */
#include "CueWorkspace.h"

#include "CommandIds.h"
#include "CueList.h"
#include "CuePage.h"
#include "CueRowOrder.h"
#include "Show.h"
#include "ShowLabels.h"

#include <algorithm>
#include <wx/aui/framemanager.h>
#include <wx/translation.h>

namespace {
const wxSize kCueListSize(200, 100);
// Tabs, column headings and a few rows of steps.
const wxSize kCueNotebookMinSize(250, 160);
} // namespace

dxCueWorkspace::dxCueWorkspace(wxWindow& frame, ::Show& show, StepChosen chosen,
                               StepsDropped dropped)
    : m_frame(frame), m_show(show), m_chosen(std::move(chosen)), m_dropped(std::move(dropped)) {}

// Defined here because the header only declares CueRowFollower, and unique_ptr needs the full type
// to delete one.
dxCueWorkspace::~dxCueWorkspace() = default;

void dxCueWorkspace::Create(wxAuiManager& manager) {
    m_notebook.Create(&m_frame, kIdCueNotebook, wxDefaultPosition, wxDefaultSize,
                      wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_WINDOWLIST_BUTTON);
    for (int i = 0; i < kCueListCount; ++i)
        m_unlistedRows[i] = std::make_unique<CueRowFollower>(m_show.m_cueLists[i]);
    manager.AddPane(&m_notebook, wxAuiPaneInfo()
                                     .Name("Cue")
                                     .Caption(_("Cue"))
                                     .CenterPane()
                                     .CaptionVisible(false)
                                     .MinSize(kCueNotebookMinSize)
                                     .PinButton(false)
                                     .CloseButton(false));
}

// A page is a hidden child of the notebook until the view mode puts it on
// the notebook, and it stays one when it is taken off, so every cuelist
// keeps its list and rows whichever mode shows it.
dxCuePage& dxCueWorkspace::PageWindowOf(int cueList) {
    if (dxCuePage* made = m_pages[cueList])
        return *made;
    auto* page = new dxCuePage(&m_notebook, kIdFirstCuePage + cueList, kCueListSize);
    page->Hide();
    m_pages[cueList] = page;
    return *page;
}

// A list starts with the rows the cuelist has kept without it.
dxCueList& dxCueWorkspace::CueListView(int cueList) {
    if (dxCueList* made = m_cueLists[cueList])
        return *made;
    dxCuePage& page = PageWindowOf(cueList);
    // The rows are copied out before the follower that holds them is destroyed; the new list then
    // starts in the same order.
    std::vector<int> rows = m_unlistedRows[cueList]->Slots();
    m_unlistedRows[cueList].reset(); // the list follows the slots from here
    auto* list =
        new dxCueList(&page, kIdFirstCueList + cueList, m_show.m_cueLists[cueList],
                      wxDefaultPosition, page.GetClientSize(), wxLC_REPORT | wxBORDER_SUNKEN);
    list->SetRowOrder(rows);
    list->SetDropHandler([this, cueList](int beforeSlot) { m_dropped(cueList, beforeSlot); });
    // Stored before ShowNotesOf, which reads the list from this array without a null check.
    m_cueLists[cueList] = list;
    page.Hold(*list);
    ShowNotesOf(cueList);
    return *list;
}

void dxCueWorkspace::MakeListsWhenIdle() {
    // The flag keeps OnIdle from being bound twice; OnIdle clears it once no page lacks a list, so
    // a later call can bind again.
    if (m_makingWhenIdle)
        return;
    m_makingWhenIdle = true;
    m_notebook.Bind(wxEVT_IDLE, &dxCueWorkspace::OnIdle, this);
}

void dxCueWorkspace::OnIdle(wxIdleEvent& event) {
    event.Skip();
    for (size_t page = 0; page < m_notebook.GetPageCount(); ++page) {
        int cueList = CueListIndex(m_notebook.GetPage(page));
        if (cueList >= 0 && !m_cueLists[cueList]) {
            CueListView(cueList);
            // Without this request the next idle event could wait for other input, and the
            // remaining lists with it.
            event.RequestMore();
            return;
        }
    }
    m_makingWhenIdle = false;
    m_notebook.Unbind(wxEVT_IDLE, &dxCueWorkspace::OnIdle, this);
}

std::vector<int> dxCueWorkspace::RowSlotsOf(int cueList) const {
    const dxCueList* list = m_cueLists[cueList];
    return list ? list->RowSlots() : m_unlistedRows[cueList]->Slots();
}

void dxCueWorkspace::SetRowOrderOf(int cueList, const std::vector<int>& slots) {
    if (dxCueList* list = m_cueLists[cueList])
        list->SetRowOrder(slots);
    else
        m_unlistedRows[cueList]->Reorder(slots);
}

// Only a list window has a selection.
int dxCueWorkspace::SelectedStepOf(int cueList) const {
    const dxCueList* list = m_cueLists[cueList];
    return list ? list->SelectedStep() : -1;
}

void dxCueWorkspace::SelectStepsOf(int cueList, const std::vector<int>& slots) {
    // Clearing the selection of a list that has no window needs no work, so an empty slots does
    // not make one.
    if (m_cueLists[cueList] || !slots.empty())
        CueListView(cueList).SelectSteps(slots);
}

void dxCueWorkspace::SelectStepOf(int cueList, int slot) {
    if (m_cueLists[cueList] || slot >= 0)
        CueListView(cueList).SelectStep(slot);
}

void dxCueWorkspace::ShowPageOf(int cueList) {
    int page = PageOf(cueList);
    // SetSelection sends a page change, and OnPageChanged drops the current step; a page already
    // selected is left alone and keeps it.
    if (page != wxNOT_FOUND && page != m_notebook.GetSelection())
        m_notebook.SetSelection(page);
}

int dxCueWorkspace::PageOf(int cueList) const {
    dxCuePage* page = m_pages[cueList];
    // A page window taken off the notebook still exists, so a made page can also give wxNOT_FOUND.
    return page ? m_notebook.GetPageIndex(page) : wxNOT_FOUND;
}

wxString dxCueWorkspace::CueListName(int cueList) const {
    int page = PageOf(cueList);
    return page == wxNOT_FOUND ? wxString::Format(_("Cuelist %d"), cueList + 1)
                               : m_captions[cueList];
}

void dxCueWorkspace::FollowLabels(const ShowLabels& labels) {
    m_labels = &labels;
    for (size_t page = 0; page < m_notebook.GetPageCount(); ++page) {
        int list = CueListIndex(m_notebook.GetPage(page));
        wxString text = PageText(list, m_captions[list]);
        // Only tabs whose text differs are set again.
        if (m_notebook.GetPageText(page) != text)
            m_notebook.SetPageText(page, text);
    }
    for (int list = 0; list < kCueListCount; ++list)
        if (m_cueLists[list])
            ShowNotesOf(list);
}

wxString dxCueWorkspace::PageText(int cueList, const wxString& caption) const {
    if (!m_labels)
        return caption;
    return wxString::FromUTF8(
        NamedCaption(caption.ToStdString(wxConvUTF8), m_labels->CueListName(cueList)));
}

void dxCueWorkspace::ShowNotesOf(int cueList) {
    dxCueList& list = *m_cueLists[cueList];
    static const std::map<int, std::string> kNone;
    const auto& notes = m_labels ? m_labels->StepNotes(cueList) : kNone;
    // Having no notes matters only to a list that already shows some: it goes on to get an empty
    // vector, which clears them.
    if (notes.empty() && !list.ShowsNotes())
        return;
    // The map is ordered by slot, so its last key gives the length: notes at slots 2 and 5 make
    // six entries, with 0, 1, 3 and 4 left empty.
    std::vector<std::string> bySlot(notes.empty() ? 0 : notes.rbegin()->first + 1);
    for (const auto& [slot, note] : notes)
        bySlot[slot] = note;
    list.SetNotes(bySlot);
}

int dxCueWorkspace::CueListIndex(const wxWindow* page) const {
    auto found = std::find(m_pages.begin(), m_pages.end(), page);
    // Pages not made yet are null in m_pages, so a null page would match the first of them; the
    // check turns that into -1.
    return page && found != m_pages.end() ? static_cast<int>(found - m_pages.begin()) : -1;
}

int dxCueWorkspace::SelectedCueList() const {
    int page = m_notebook.GetSelection();
    return page < 0 ? -1 : CueListIndex(m_notebook.GetPage(page));
}

void dxCueWorkspace::DeselectSteps() {
    for (dxCueList* list : m_cueLists) {
        if (!list)
            continue;
        for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
             row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    }
}

void dxCueWorkspace::SetCurrent(int cueList, int step) {
    m_curCueList = cueList;
    m_curStep = step;
    // The place may be none (-1), which must not index the arrays.
    if (cueList >= 0 && cueList < kCueListCount)
        HighlightStep(cueList, step);
}

void dxCueWorkspace::HighlightStep(int cueList, int step) {
    dxCueList* list = m_cueLists[cueList];
    // A list without a window has no highlighted row to clear, so it is not made for that.
    if (!list && step < 0)
        return;
    // With steps 2, 5 and 7 highlighted, step 5 leaves all three, step 3 leaves only row 3, and -1
    // clears them. This is how a click that extends a selection survives the SetCurrent it causes.
    std::vector<int> highlighted = list ? list->SelectedSteps() : std::vector<int>{};
    bool kept = step < 0
                    ? highlighted.empty()
                    : std::find(highlighted.begin(), highlighted.end(), step) != highlighted.end();
    if (kept)
        return;
    // Selecting rows sends selection events while the call runs; OnStepSelected ignores them as
    // long as this is set, so they neither change the current place nor reach m_chosen.
    m_highlighting = true;
    // A step the cuelist does not use has no row to select, so whatever was highlighted is cleared
    // instead.
    if (step >= 0 && m_show.m_cueLists[cueList].IsUsed(step))
        CueListView(cueList).SelectStep(step);
    else if (list)
        list->SelectSteps({});
    m_highlighting = false;
}

dxCueList* dxCueWorkspace::FollowSelectedPage(const StepOnChange& stepOnChange) {
    int selected = SelectedCueList();
    // The step is kept while the selected page's list is already current. Otherwise stepOnChange
    // picks one from the new list, or both become -1 when no page is selected.
    if (selected != m_curCueList)
        SetCurrent(selected, selected < 0 ? -1 : stepOnChange(CueListView(selected)));
    if (m_curCueList < 0 || m_curCueList >= kCueListCount)
        return nullptr;
    return &CueListView(m_curCueList);
}

// A page chosen shows its list at once. Without a page the step stays, for
// when one comes again.
void dxCueWorkspace::OnPageChanged(wxAuiNotebookEvent& event) {
    int page = event.GetSelection();
    int list = page < 0 ? -1 : CueListIndex(m_notebook.GetPage(page));
    if (list >= 0)
        CueListView(list);
    // The -1 also clears rows left highlighted from an earlier visit to this page.
    SetCurrent(list, list >= 0 ? -1 : m_curStep);
}

void dxCueWorkspace::OnStepSelected(wxListEvent& event) {
    if (m_highlighting)
        return;
    // List ids run from kIdFirstCueList in cuelist order, as CueListView gives them, so the
    // difference is the cuelist's index.
    int list = event.GetId() - kIdFirstCueList;
    if (list < 0 || list >= kCueListCount) {
        m_curCueList = list;
        return;
    }
    // Rows can be reordered, so the slot is read from the row's item data and not taken from its
    // position.
    int slot = static_cast<int>(CueListView(list).GetItemData(event.GetIndex()));
    // Set before the callback, so m_chosen already finds the new place current.
    SetCurrent(list, slot);
    m_chosen(list, slot);
}
