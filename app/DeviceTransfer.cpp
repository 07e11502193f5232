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

wxString BlocksText(int blocks) {
    return wxString::Format("Block %d of %d", blocks, DeviceSession::kImageBlocks);
}

} // namespace

// A close request meanwhile cancels the transfer and is carried out by the
// handler afterwards.
void dxEditorFrame::WaitForTransfer(const wxString& title, const std::function<void()>& cancel) {
    dxProgressWait wait(this, title, BlocksText(0), DeviceSession::kImageBlocks, cancel);
    m_progressWait = &wait;
    wait.Run();
    m_progressWait = nullptr;
}

// Progress comes from the worker after every block.
void dxEditorFrame::ShowTransferProgress(int blocks) {
    if (m_progressWait)
        m_progressWait->Update(blocks, BlocksText(blocks));
}

void dxEditorFrame::EndTransferWait() {
    if (m_progressWait)
        m_progressWait->Finish();
}

// The show is replaced only once every block has arrived, so a failed or
// canceled transfer leaves the editor's show as it was.
void dxEditorFrame::OnImport(wxCommandEvent&) {
    if (!m_device.IsConnected()) {
        m_prompter.Tell("Device not Connected", "Import Error");
        return;
    }
    if (!m_files.ConfirmDiscard())
        return;
    m_device.ShowStatus(DeviceStatus::kImport);
    SessionEvent end = m_device.RunTransfer("Import", m_device.Session().StartReadShow());
    if (m_closeAfterWait) {
        Close();
        return;
    }
    if (end == SessionEvent::TransferCanceled) {
        m_device.ShowStatus(DeviceStatus::kConnected);
        return;
    }
    std::unique_ptr<ShowImage> image = m_device.Session().TakeShow();
    if (end != SessionEvent::TransferDone || !image) {
        m_prompter.Tell("Failed", "Import Error");
        m_device.ShowStatus(DeviceStatus::kFailed);
        return;
    }
    m_files.ReplaceShowFromImage("Import", image->data());
    m_device.ShowStatus(DeviceStatus::kConnected);
    m_prompter.Tell("Import Done", "Import OK");
    StartOnReplacedShow();
}

// A show over the step limit has been reported by BuildImage already; the
// controller then gets nothing at all. A canceled export stopped between
// two blocks, so the controller's memory is partly written, as after a
// failure.
void dxEditorFrame::OnExport(wxCommandEvent&) {
    if (!m_device.IsConnected()) {
        m_prompter.Tell("Device not Connected", "Export Error");
        return;
    }
    if (!m_files.ConfirmNoUnwrittenSteps())
        return;
    auto image = std::make_unique<ShowImage>();
    if (!m_files.BuildImage(image->data()))
        return;
    if (!BackUpControllerShow()) {
        if (m_closeAfterWait)
            Close();
        return;
    }
    m_device.ShowStatus(DeviceStatus::kExport);
    SessionEvent end =
        m_device.RunTransfer("Export", m_device.Session().StartWriteShow(std::move(image)));
    if (m_closeAfterWait) {
        Close();
        return;
    }
    if (end == SessionEvent::TransferCanceled) {
        m_prompter.Tell("Canceled: the controller's memory is partly written.", "Export Error");
        m_device.ShowStatus(DeviceStatus::kFailed);
        return;
    }
    if (end != SessionEvent::TransferDone) {
        m_prompter.Tell("Failed", "Export Error");
        m_device.ShowStatus(DeviceStatus::kFailed);
        return;
    }
    m_device.ShowStatus(DeviceStatus::kConnected);
    m_prompter.Tell("Export Done", "Export OK");
}
