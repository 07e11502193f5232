// Which cuelists the notebook shows, in which order and under which
// captions, for each front panel the controller family comes in.

#include "CommandIds.h"
#include "CueList.h"
#include "EditorFrame.h"

#include <vector>

namespace {

// count pages captioned caption (with firstNumber, firstNumber + 1, ...
// in place of its %d, if it has one) showing lists firstList onwards.
struct PageRun {
    const char* caption;
    int firstNumber;
    int firstList;
    int count;
};

struct ViewPage {
    wxString caption;
    int list;
};

const std::vector<PageRun>& BasePages(int viewMode) {
    static const std::vector<PageRun> kButtons = {{"Button %d", 1, 0, 12}};
    static const std::vector<PageRun> kFaders = {{"Fader %d", 1, 0, 5}};
    static const std::vector<PageRun> kButtonsAndFaders = {{"Button %d", 1, 0, 6},
                                                           {"Fader %d", 1, 6, 3}};
    static const std::vector<PageRun> kContacts = {{"Contact %d", 1, 0, 12}};
    static const std::vector<PageRun> kPartnerMini = {{"Button %d", 1, 0, 20},
                                                      {"Fader %d", 21, 20, 10}};
    static const std::vector<PageRun> kGripPanel = {{"Memory %d", 1, 0, 30}};
    switch (viewMode) {
    case kIdViewModeF:
        return kFaders;
    case kIdViewModeBF:
        return kButtonsAndFaders;
    case kIdViewModeDin:
        return kContacts;
    case kIdViewModePartnerMini:
        return kPartnerMini;
    case kIdViewModeGripPanel:
        return kGripPanel;
    default:
        return kButtons;
    }
}

// The lists that the Up, Down, Out and Store buttons play, for the panels
// that have those buttons; only the button-only panel has an Out button.
const std::vector<PageRun>& UpDownPages(int viewMode) {
    static const std::vector<PageRun> kNone;
    static const std::vector<PageRun> kWithOut = {{"Button Up", 0, 12, 1},
                                                  {"Button Down", 0, 13, 1},
                                                  {"Button Out", 0, 14, 1},
                                                  {"Button Store", 0, 15, 1}};
    static const std::vector<PageRun> kWithoutOut = {
        {"Button Up", 0, 12, 1}, {"Button Down", 0, 13, 1}, {"Button Store", 0, 15, 1}};
    switch (viewMode) {
    case kIdViewModeF:
    case kIdViewModeBF:
        return kWithoutOut;
    case kIdViewModeDin:
    case kIdViewModePartnerMini:
    case kIdViewModeGripPanel:
        return kNone;
    default:
        return kWithOut;
    }
}

void AppendPages(const std::vector<PageRun>& runs, std::vector<ViewPage>& pages) {
    for (const PageRun& run : runs) {
        wxString caption(run.caption);
        bool numbered = caption.Contains("%d");
        for (int i = 0; i < run.count; ++i)
            pages.push_back({numbered ? wxString::Format(caption, run.firstNumber + i) : caption,
                             run.firstList + i});
    }
}

std::vector<ViewPage> ViewModePages(int viewMode, bool upDownPlayback) {
    std::vector<ViewPage> pages;
    AppendPages(BasePages(viewMode), pages);
    if (upDownPlayback)
        AppendPages(UpDownPages(viewMode), pages);
    return pages;
}

} // namespace

// The menu marks the mode also when an accelerator or a test chose it.
void dxEditorFrame::OnViewMode(wxCommandEvent& event) {
    m_viewMode = event.GetId();
    GetMenuBar()->Check(m_viewMode, true);
    ApplyViewMode(m_viewMode);
}

// A show that replaced the previous one gets the pages its own playback
// setting asks for, and no step of the old show stays current.
void dxEditorFrame::StartOnReplacedShow() {
    ApplyViewMode(m_viewMode);
    m_curCueList = SelectedCueList();
    m_curStep = -1;
}

// Pages that the mode keeps as they are stay (a show read from a file or
// the controller usually keeps all of them, and taking every page away and
// back holds the window up for a long time); the others go and come. The
// first page then comes up as a new first page does: selected, and with the
// keyboard focus when it shows, and no step is current.
void dxEditorFrame::ApplyViewMode(int viewMode) {
    std::vector<ViewPage> pages = ViewModePages(viewMode, m_settings.upDownPlayback == 1);
    size_t kept = 0;
    while (kept < pages.size() && kept < m_notebook.GetPageCount() &&
           m_notebook.GetPage(kept) == m_cueLists[pages[kept].list] &&
           m_notebook.GetPageText(kept) == pages[kept].caption)
        ++kept;
    while (m_notebook.GetPageCount() > kept)
        m_notebook.RemovePage(m_notebook.GetPageCount() - 1);
    for (dxCueList* list : m_cueLists)
        if (list && m_notebook.GetPageIndex(list) == wxNOT_FOUND)
            list->Hide();
    // A page added would measure every tab again and lay the notebook out
    // anew; with the tabs' height held (all have the height of the first)
    // and the notebook frozen, both happen once at the end.
    m_notebook.Freeze();
    for (size_t page = kept; page < pages.size(); ++page) {
        dxCueList& list = CueListView(pages[page].list);
        list.Show();
        m_notebook.AddPage(&list, pages[page].caption, false);
        m_notebook.SetTabCtrlHeight(m_notebook.GetTabCtrlHeight());
    }
    m_notebook.SetTabCtrlHeight(-1);
    m_notebook.Thaw();
    if (kept > 0)
        SelectFirstPageAgain();
}

// What adding the first page to an empty notebook does: the notebook
// becomes the window's active pane, its tabs start at the first one, and the
// page is selected as if by a click, taking the keyboard focus when it shows.
void dxEditorFrame::SelectFirstPageAgain() {
    wxWindow* first = m_notebook.GetPage(0);
    wxAuiTabCtrl* tabs = nullptr;
    int tab = 0;
    if (!m_notebook.FindTab(first, &tabs, &tab))
        return;
    wxChildFocusEvent activated(&m_notebook);
    GetEventHandler()->ProcessEvent(activated);
    if (tabs->GetTabOffset() != 0) {
        tabs->SetTabOffset(0);
        tabs->Refresh();
    }
    if (m_notebook.GetSelection() != 0) {
        m_notebook.SetSelection(0);
        return;
    }
    wxAuiNotebookEvent changed(wxEVT_AUINOTEBOOK_PAGE_CHANGED, m_notebook.GetId());
    changed.SetSelection(0);
    changed.SetOldSelection(wxNOT_FOUND);
    changed.SetEventObject(&m_notebook);
    m_notebook.GetEventHandler()->ProcessEvent(changed);
    if (first->IsShownOnScreen() && FindFocus() != tabs)
        first->SetFocus();
}

// The next or the previous page, around the ends, as a click on its tab
// chooses it: the notebook's change event makes its cuelist the current one.
void dxEditorFrame::OnAdvancePage(wxCommandEvent& event) {
    if (m_notebook.GetPageCount() > 1)
        m_notebook.AdvanceSelection(event.GetId() == kIdNextPage);
}
