// Which cuelists the notebook shows, in which order and under which
// captions, for each front panel the controller family comes in.

#include "CommandIds.h"
#include "CueList.h"
#include "CuePage.h"
#include "CueWorkspace.h"
#include "Show.h"

#include <vector>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/translation.h>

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

const std::vector<PageRun>& BasePages(ViewMode viewMode) {
    // TRANSLATORS: the notebook's pages are named after the controller's
    // front panel: "Button 3" is the page of the cuelist button 3 plays.
    static const std::vector<PageRun> kButtons = {{wxTRANSLATE("Button %d"), 1, 0, 12}};
    static const std::vector<PageRun> kFaders = {{wxTRANSLATE("Fader %d"), 1, 0, 5}};
    static const std::vector<PageRun> kButtonsAndFaders = {{wxTRANSLATE("Button %d"), 1, 0, 6},
                                                           {wxTRANSLATE("Fader %d"), 1, 6, 3}};
    static const std::vector<PageRun> kContacts = {{wxTRANSLATE("Contact %d"), 1, 0, 12}};
    static const std::vector<PageRun> kPartnerMini = {{wxTRANSLATE("Button %d"), 1, 0, 20},
                                                      {wxTRANSLATE("Fader %d"), 21, 20, 10}};
    static const std::vector<PageRun> kGripPanel = {{wxTRANSLATE("Memory %d"), 1, 0, 30}};
    switch (viewMode) {
    case ViewMode::kFaders:
        return kFaders;
    case ViewMode::kButtonsAndFaders:
        return kButtonsAndFaders;
    case ViewMode::kContacts:
        return kContacts;
    case ViewMode::kPartnerMini:
        return kPartnerMini;
    case ViewMode::kGripPanel:
        return kGripPanel;
    default:
        return kButtons;
    }
}

// The lists that the Up, Down, Out and Store buttons play, for the panels
// that have those buttons; only the button-only panel has an Out button.
const std::vector<PageRun>& UpDownPages(ViewMode viewMode) {
    static const std::vector<PageRun> kNone;
    static const std::vector<PageRun> kWithOut = {{wxTRANSLATE("Button Up"), 0, 12, 1},
                                                  {wxTRANSLATE("Button Down"), 0, 13, 1},
                                                  {wxTRANSLATE("Button Out"), 0, 14, 1},
                                                  {wxTRANSLATE("Button Store"), 0, 15, 1}};
    static const std::vector<PageRun> kWithoutOut = {{wxTRANSLATE("Button Up"), 0, 12, 1},
                                                     {wxTRANSLATE("Button Down"), 0, 13, 1},
                                                     {wxTRANSLATE("Button Store"), 0, 15, 1}};
    switch (viewMode) {
    case ViewMode::kFaders:
    case ViewMode::kButtonsAndFaders:
        return kWithoutOut;
    case ViewMode::kContacts:
    case ViewMode::kPartnerMini:
    case ViewMode::kGripPanel:
        return kNone;
    default:
        return kWithOut;
    }
}

void AppendPages(const std::vector<PageRun>& runs, std::vector<ViewPage>& pages) {
    for (const PageRun& run : runs) {
        wxString caption = wxGetTranslation(run.caption);
        bool numbered = caption.Contains("%d");
        for (int i = 0; i < run.count; ++i)
            pages.push_back({numbered ? wxString::Format(caption, run.firstNumber + i) : caption,
                             run.firstList + i});
    }
}

std::vector<ViewPage> ViewModePages(ViewMode viewMode, bool upDownPlayback) {
    std::vector<ViewPage> pages;
    AppendPages(BasePages(viewMode), pages);
    if (upDownPlayback)
        AppendPages(UpDownPages(viewMode), pages);
    return pages;
}

} // namespace

int ViewModeCommand(ViewMode mode) {
    return kIdViewModeB + static_cast<int>(mode);
}

ViewMode ViewModeOfCommand(int id) {
    if (id < kIdViewModeB || id > kIdViewModeGripPanel)
        return ViewMode::kButtons;
    return static_cast<ViewMode>(id - kIdViewModeB);
}

// Pages that the mode keeps as they are stay (a show read from a file or
// the controller usually keeps all of them, and taking every page away and
// back holds the window up for a long time); the others go and come. The
// first page then comes up as a new first page does: selected, and with the
// keyboard focus when it shows, and no step is current.
void dxCueWorkspace::ShowMode(ViewMode mode, bool upDownPlayback) {
    m_mode = mode;
    if (LayOutPages(upDownPlayback) > 0)
        SelectFirstPageAgain();
}

void dxCueWorkspace::ChooseMode(ViewMode mode) {
    if (auto* frame = wxDynamicCast(&m_frame, wxFrame); frame && frame->GetMenuBar())
        frame->GetMenuBar()->Check(ViewModeCommand(mode), true);
    ShowMode(mode, m_show.m_settings.upDownPlayback == 1);
}

void dxCueWorkspace::StartOnReplacedShow() {
    ShowMode(m_mode, m_show.m_settings.upDownPlayback == 1);
    SetCurrent(SelectedCueList(), -1);
}

// The Up/Down pages come and go at the end, so the selected page is kept
// unless it was one of them.
void dxCueWorkspace::FollowPlaybackSetting(bool upDownPlayback) {
    int current = m_curCueList;
    LayOutPages(upDownPlayback);
    int page = current >= 0 && current < kCueListCount ? PageOf(current) : wxNOT_FOUND;
    if (page == wxNOT_FOUND) {
        if (m_notebook.GetPageCount() > 0)
            SelectFirstPageAgain();
        return;
    }
    if (m_notebook.GetSelection() != page)
        m_notebook.SetSelection(page);
}

size_t dxCueWorkspace::LayOutPages(bool upDownPlayback) {
    std::vector<ViewPage> pages = ViewModePages(m_mode, upDownPlayback);
    size_t kept = 0;
    while (kept < pages.size() && kept < m_notebook.GetPageCount() &&
           m_notebook.GetPage(kept) == m_pages[pages[kept].list] &&
           m_captions[pages[kept].list] == pages[kept].caption)
        ++kept;
    while (m_notebook.GetPageCount() > kept)
        m_notebook.RemovePage(m_notebook.GetPageCount() - 1);
    for (dxCuePage* page : m_pages)
        if (page && m_notebook.GetPageIndex(page) == wxNOT_FOUND)
            page->Hide();
    // A page added would measure every tab again and lay the notebook out
    // anew; with the tabs' height held (all have the height of the first)
    // and the notebook frozen, both happen once at the end.
    m_notebook.Freeze();
    for (size_t page = kept; page < pages.size(); ++page) {
        dxCuePage& window = PageWindowOf(pages[page].list);
        window.Show();
        m_captions[pages[page].list] = pages[page].caption;
        m_notebook.AddPage(&window, PageText(pages[page].list, pages[page].caption), false);
        m_notebook.SetTabCtrlHeight(m_notebook.GetTabCtrlHeight());
    }
    m_notebook.SetTabCtrlHeight(-1);
    m_notebook.Thaw();
    MakeListsWhenIdle();
    return kept;
}

// What adding the first page to an empty notebook does: the notebook
// becomes the window's active pane, its tabs start at the first one, and the
// page is selected as if by a click, taking the keyboard focus when it shows.
void dxCueWorkspace::SelectFirstPageAgain() {
    wxWindow* first = m_notebook.GetPage(0);
    wxAuiTabCtrl* tabs = nullptr;
    int tab = 0;
    if (!m_notebook.FindTab(first, &tabs, &tab))
        return;
    wxChildFocusEvent activated(&m_notebook);
    m_frame.GetEventHandler()->ProcessEvent(activated);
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
    if (first->IsShownOnScreen() && wxWindow::FindFocus() != tabs)
        first->SetFocus();
}

// As a click on its tab chooses it: the notebook's change event makes its
// cuelist the current one.
void dxCueWorkspace::AdvancePage(bool forward) {
    if (m_notebook.GetPageCount() > 1)
        m_notebook.AdvanceSelection(forward);
}

void dxCueWorkspace::BindCommands(wxEvtHandler& frame) {
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent& event) { ChooseMode(ViewModeOfCommand(event.GetId())); },
        kIdViewModeB, kIdViewModeGripPanel);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { AdvancePage(true); }, kIdNextPage);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { AdvancePage(false); }, kIdPreviousPage);
}
