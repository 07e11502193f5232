/*
 * Builds the shared frame of the row dialogs in steps: first the window, then the scrolled panel
 * with its sizer, then the rows, and last the button bar and the layout. The order matters,
 * because the panel needs a created window and AddButtonRow adds to the sizer that CreateRowPanel
 * sets.
 */
#include "RowDialog.h"

#include <algorithm>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/translation.h>

namespace {
constexpr int kBorder = 5;
constexpr int kScrollRate = 10;
} // namespace

int RowCount(int count) {
    // A count of 0 becomes 1 row and 40 becomes 32.
    return std::clamp(count, 1, kMaxRows);
}

void CreateRowDialog(wxDialog* dialog, const wxString& title) {
    dialog->Create(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");
}

wxScrolledWindow* CreateRowPanel(wxDialog* dialog) {
    auto* panel = new wxScrolledWindow(dialog, kRowPanelId, wxDefaultPosition, wxDefaultSize,
                                       wxVSCROLL | wxHSCROLL, "panel");
    panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    return panel;
}

wxRadioBox* AddButtonRow(wxScrolledWindow* panel, int row, const wxArrayString& choices,
                         int selection) {
    // With 0 as the column limit the choices stand side by side in one line.
    auto* box = new wxRadioBox(panel, kFirstRowId + row, wxString::Format(_("Button %d"), row + 1),
                               wxDefaultPosition, wxDefaultSize, choices, 0, wxRA_SPECIFY_COLS,
                               wxDefaultValidator, "radioBox");
    box->SetSelection(selection);
    panel->GetSizer()->Add(box, 1, wxEXPAND, kBorder);
    return box;
}

void FinishRowDialog(wxDialog* dialog, wxBoxSizer* top, wxScrolledWindow* panel) {
    panel->SetScrollRate(kScrollRate, kScrollRate);
    // Proportion 1 gives the panel the spare height; the button bar keeps its own.
    top->Add(panel, 1, wxEXPAND);
    top->Add(dialog->CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxBOTTOM, kBorder);
    dialog->SetSizer(top);
    dialog->SetAutoLayout(true);
    dialog->Layout();
    dialog->CentreOnScreen();
}
