// File > Print and Print Preview: the show's cue sheet with its labels,
// laid out as rv860ze-tool sheet lays it out, through the toolkit's
// printing framework (on GTK its dialog also prints to a PDF file). The
// paper the user last chose stays for the next print.
#pragma once

#include "CueSheetPages.h"

#include <functional>
#include <wx/cmndata.h>
#include <wx/event.h>

class dxShowDocument;
class wxPrintout;
class wxWindow;

class dxPrintCommands {
public:
    // Prints printout after asking the user how; false when nothing was
    // printed. The default is the toolkit's print dialog.
    // data is the paper and printer chosen before, and afterwards the ones
    // the user chose.
    using Printer = std::function<bool(wxPrintout& printout, wxPrintData& data)>;

    dxPrintCommands(wxWindow& parent, const dxShowDocument& document);

    void BindCommands(wxEvtHandler& frame);

    void Print();
    // The pages in the toolkit's preview window, from which they can be
    // printed too.
    void PrintPreview();

    // The sheet as the next print would lay it out, on the chosen paper.
    CueSheet SheetNow() const;
    // What the sheet is called on its pages and in the print queue.
    wxString Title() const;

    void SetPrinter(Printer printer) { m_print = std::move(printer); }

private:
    wxWindow& m_parent;
    const dxShowDocument& m_document;
    wxPrintData m_printData;
    Printer m_print;
};
