// The cue sheet on the toolkit's printing framework: the print dialog, the
// preview and (on GTK) printing to a PDF file all draw the pages the
// layout gives, the same ones rv860ze-tool sheet writes.
#pragma once

#include "CueSheetPages.h"

#include <wx/prntbase.h>

class wxDC;

// Draws page with the sheet's points as the DC's logical units.
void DrawCueSheetPage(wxDC& dc, const SheetPage& page);

class dxCueSheetPrintout : public wxPrintout {
public:
    dxCueSheetPrintout(CueSheet sheet, const wxString& title);

    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    // A page of the sheet scaled to fit the paper, its proportions kept.
    bool OnPrintPage(int page) override;

    const CueSheet& Sheet() const { return m_sheet; }

private:
    CueSheet m_sheet;
};
