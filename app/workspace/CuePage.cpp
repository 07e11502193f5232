/*
 * Keeps the one list a page holds as large as the page's client area, from the moment it is handed
 * over and through every later resize.
 */
#include "CuePage.h"

dxCuePage::dxCuePage(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxPanel(parent, id, wxDefaultPosition, size, wxTAB_TRAVERSAL | wxBORDER_NONE) {
    Bind(wxEVT_SIZE, &dxCuePage::OnSize, this);
}

void dxCuePage::Hold(wxWindow& list) {
    bool focused = FindFocus() == this;
    m_list = &list;
    m_list->SetSize(GetClientSize());
    if (focused)
        m_list->SetFocus();
}

void dxCuePage::OnSize(wxSizeEvent& event) {
    if (m_list)
        m_list->SetSize(GetClientSize());
    event.Skip();
}
