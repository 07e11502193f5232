// The Device menu's Import and Export: the whole show between the editor and
// the controller's memory. The session's worker moves the 256 blocks; the
// handler waits under a progress dialog (dxProgressWait), so the window
// keeps drawing and the user can cancel, while the order of what the
// handler says and sends stays that of a transfer run to its end in place.

#include "EditorFrame.h"
#include "ProgressWait.h"
#include "ShowImage.h"

#include <memory>
#include <wx/msgdlg.h>

namespace {

void Report(const wxString& message, const wxString& caption) {
    wxMessageBox(message, caption, wxOK | wxCENTRE);
}

wxString BlocksText(int blocks) {
    return wxString::Format("Block %d of %d", blocks, DeviceSession::kImageBlocks);
}

} // namespace

// A close request meanwhile cancels the transfer and is carried out by the
// handler afterwards. No poll tick runs until the transfer has ended.
SessionEvent dxEditorFrame::RunTransfer(const wxString& title, bool started) {
    if (!started)
        return SessionEvent::TransferFailed;
    m_transferEnded = false;
    const int transfer = ++m_transfersRun;
    dxProgressWait wait(this, title, BlocksText(0), DeviceSession::kImageBlocks,
                        [this] { m_session.Cancel(); });
    m_progressWait = &wait;
    wait.Run();
    m_progressWait = nullptr;
    // Ticks resume with the next event: with the message that the handler
    // shows, or after the handler when it shows none. A transfer that the
    // handler starts next (the export after its backup) keeps them stopped.
    CallAfter([this, transfer] {
        if (transfer == m_transfersRun)
            m_transferEnded = true;
    });
    return m_transferEnd;
}

// Progress comes from the worker after every block.
void dxEditorFrame::ShowTransferProgress(int blocks) {
    if (m_progressWait)
        m_progressWait->Update(blocks, BlocksText(blocks));
}

// The show is replaced only once every block has arrived, so a failed or
// canceled transfer leaves the editor's show as it was.
void dxEditorFrame::OnImport(wxCommandEvent&) {
    if (!m_session.IsConnected()) {
        Report("Device not Connected", "Import Error");
        return;
    }
    if (!ConfirmDiscard())
        return;
    m_status.ShowDeviceNow(DeviceStatus::kImport);
    SessionEvent end = RunTransfer("Import", m_session.StartReadShow());
    if (m_closeAfterWait) {
        Close();
        return;
    }
    if (end == SessionEvent::TransferCanceled) {
        m_status.ShowDevice(DeviceStatus::kConnected);
        return;
    }
    std::unique_ptr<ShowImage> image = m_session.TakeShow();
    if (end != SessionEvent::TransferDone || !image) {
        Report("Failed", "Import Error");
        m_status.ShowDevice(DeviceStatus::kFailed);
        return;
    }
    ReplaceShowFromImage("Import", image->data());
    m_status.ShowDevice(DeviceStatus::kConnected);
    Report("Import Done", "Import OK");
    StartOnReplacedShow();
}

// A show over the step limit has been reported by BuildImage already; the
// controller then gets nothing at all. A canceled export stopped between
// two blocks, so the controller's memory is partly written, as after a
// failure.
void dxEditorFrame::OnExport(wxCommandEvent&) {
    if (!m_session.IsConnected()) {
        Report("Device not Connected", "Export Error");
        return;
    }
    if (!ConfirmNoUnwrittenSteps())
        return;
    auto image = std::make_unique<ShowImage>();
    if (!BuildImage(image->data()))
        return;
    if (!BackUpControllerShow()) {
        if (m_closeAfterWait)
            Close();
        return;
    }
    m_status.ShowDeviceNow(DeviceStatus::kExport);
    SessionEvent end = RunTransfer("Export", m_session.StartWriteShow(std::move(image)));
    if (m_closeAfterWait) {
        Close();
        return;
    }
    if (end == SessionEvent::TransferCanceled) {
        Report("Canceled: the controller's memory is partly written.", "Export Error");
        m_status.ShowDevice(DeviceStatus::kFailed);
        return;
    }
    if (end != SessionEvent::TransferDone) {
        Report("Failed", "Export Error");
        m_status.ShowDevice(DeviceStatus::kFailed);
        return;
    }
    m_status.ShowDevice(DeviceStatus::kConnected);
    Report("Export Done", "Export OK");
}
