// The Device menu's Import and Export: the whole show between the editor and
// the controller's memory. Both block the GUI for their 256 transactions, so
// no poll tick runs in between.

#include "EditorFrame.h"
#include "ShowImage.h"

#include <memory>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

namespace {

void Report(const wxString& message, const wxString& caption) {
    wxMessageBox(message, caption, wxOK | wxCENTRE);
}

} // namespace

// The transfer blocks the event loop, so the status text is drawn at once.
void dxEditorFrame::ShowTransferStatus(const wxString& text) {
    SetStatusText(text, 1);
    GetStatusBar()->Update();
}

// The show is replaced only once every block has arrived, so a failed
// transfer leaves the editor's show as it was.
void dxEditorFrame::OnImport(wxCommandEvent&) {
    if (!m_connected) {
        Report("Device not Connected", "Import Error");
        return;
    }
    if (!ConfirmDiscard())
        return;
    auto image = std::make_unique<ShowImage>();
    ShowTransferStatus("Import");
    if (!m_device.ReadImage(image->data(), kImageSize)) {
        Report("Failed", "Import Error");
        SetStatusText("Failed", 1);
        return;
    }
    ReplaceShowFromImage("Import", image->data());
    SetStatusText("Device Connected", 1);
    Report("Import Done", "Import OK");
    StartOnReplacedShow();
}

// A show over the step limit has been reported by BuildImage already; the
// controller then gets nothing at all.
void dxEditorFrame::OnExport(wxCommandEvent&) {
    if (!m_connected) {
        Report("Device not Connected", "Export Error");
        return;
    }
    if (!ConfirmNoUnwrittenSteps())
        return;
    auto image = std::make_unique<ShowImage>();
    if (!BuildImage(image->data()))
        return;
    if (!BackUpControllerShow())
        return;
    ShowTransferStatus("Export");
    if (!m_device.WriteImage(image->data(), kImageSize)) {
        Report("Failed", "Export Error");
        SetStatusText("Failed", 1);
        return;
    }
    SetStatusText("Device Connected", 1);
    image.reset();
    Report("Export Done", "Export OK");
}
