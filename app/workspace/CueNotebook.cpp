#include "CueNotebook.h"

// The notebook keeps each page's window twice, in its list of all pages and
// in the tab control that draws the page's tab; both must name the new one.
bool dxCueNotebook::PutInPlaceOf(wxWindow& placeholder, wxWindow& window) {
    int page = GetPageIndex(&placeholder);
    wxAuiTabCtrl* tabs = nullptr;
    int tab = 0;
    if (page == wxNOT_FOUND || !FindTab(&placeholder, &tabs, &tab))
        return false;
    m_tabs.GetPage(page).window = &window;
    tabs->GetPage(tab).window = &window;
    window.SetSize(placeholder.GetRect());
    window.Show(placeholder.IsShown());
    placeholder.Hide();
    return true;
}
