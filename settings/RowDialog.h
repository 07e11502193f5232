// The pieces that the per-button and per-switch dialogs share: a scrolled
// panel with one row per button or switch above the OK and Cancel buttons.
// The dialogs open at the toolkit's default size rather than fitting their
// rows, so that 32 rows never make a window taller than the screen.
#pragma once

#include <wx/dialog.h>
#include <wx/scrolwin.h>

class wxBoxSizer;
class wxRadioBox;

// Identifiers of the row dialogs' own controls: the panel, then row i's
// control as kFirstRowId + i.
constexpr int kRowPanelId = 6001;
constexpr int kFirstRowId = 6002;

// Rows a dialog can show: one per button of the largest panel.
constexpr int kMaxRows = 32;

// count as a number of rows the dialog can hold: a caller's slip must not
// write past the row arrays.
int RowCount(int count);

// A resizable dialog without a parent.
void CreateRowDialog(wxDialog* dialog, const wxString& title);

// The panel that holds the rows, with an empty vertical sizer.
wxScrolledWindow* CreateRowPanel(wxDialog* dialog);

// The "Button %d" radio box of a row, added to the panel's sizer.
wxRadioBox* AddButtonRow(wxScrolledWindow* panel, int row, const wxArrayString& choices,
                         int selection);

// Lets the panel scroll, puts it above the standard buttons in top, and lays
// the dialog out in the middle of the screen.
void FinishRowDialog(wxDialog* dialog, wxBoxSizer* top, wxScrolledWindow* panel);
