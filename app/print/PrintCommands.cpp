/*
 * Prints the show's cue sheet or opens it in a preview window. Print and PrintPreview both lay the
 * sheet out afresh through SheetNow, from the document, its labels and the paper in m_printData.
 * The default printer function copies m_printData into the dialog and writes the choices back, so
 * they serve the next print or preview.
 */
#include "PrintCommands.h"

#include "CueSheetLayout.h"
#include "CueSheetPrintout.h"
#include "ShowDocument.h"

#include <wx/filename.h>
#include <wx/print.h>
#include <wx/translation.h>

namespace {

SheetPaper PaperOf(const wxPrintData& data) {
    // Any paper but Letter is laid out as A4, so a printer set to A5 gets A4 pages too.
    return data.GetPaperId() == wxPAPER_LETTER ? SheetPaper::Letter : SheetPaper::A4;
}

} // namespace

dxPrintCommands::dxPrintCommands(wxWindow& parent, const dxShowDocument& document)
    : m_parent(parent), m_document(document),
      m_print([this](wxPrintout& printout, wxPrintData& data) {
          wxPrintDialogData dialogData(data);
          wxPrinter printer(&dialogData);
          bool printed = printer.Print(&m_parent, &printout, true);
          data = printer.GetPrintDialogData().GetPrintData();
          return printed;
      }) {
    m_printData.SetPaperId(wxPAPER_A4);
}

void dxPrintCommands::BindCommands(wxEvtHandler& frame) {
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { Print(); }, wxID_PRINT);
    frame.Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { PrintPreview(); }, wxID_PREVIEW);
}

wxString dxPrintCommands::Title() const {
    const wxString& path = m_document.Path();
    return path.empty() ? wxString("Untitled") : wxFileName(path).GetFullName();
}

CueSheet dxPrintCommands::SheetNow() const {
    return LayOutCueSheet(m_document.Show(), m_document.Labels(), Title().utf8_string(),
                          PaperOf(m_printData));
}

void dxPrintCommands::Print() {
    dxCueSheetPrintout printout(SheetNow(), Title());
    m_print(printout, m_printData);
}

// The preview window owns the preview, which owns both printouts: one to
// show, one for its Print button.
void dxPrintCommands::PrintPreview() {
    auto* preview = new wxPrintPreview(new dxCueSheetPrintout(SheetNow(), Title()),
                                       new dxCueSheetPrintout(SheetNow(), Title()), &m_printData);
    if (!preview->IsOk()) {
        // No frame owns the preview yet, so it is deleted here, and its printouts with it.
        delete preview;
        return;
    }
    auto* frame = new wxPreviewFrame(preview, &m_parent, _("Print Preview"));
    frame->Centre();
    // Initialize builds the preview's canvas and buttons and has to come before Show. The frame
    // destroys itself when it is closed, so nothing deletes it here.
    frame->Initialize();
    frame->Show();
}
