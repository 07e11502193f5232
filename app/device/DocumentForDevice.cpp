#include "DocumentForDevice.h"

#include "CueWorkspace.h"
#include "DocumentCommands.h"

bool dxDocumentForDevice::MayReplaceShow() {
    return m_files.ConfirmDiscard();
}

bool dxDocumentForDevice::BuildImageToExport(ShowImage& image) {
    return m_files.ConfirmNoUnwrittenSteps() && m_files.BuildImage(image.data());
}

void dxDocumentForDevice::ReplaceShowWith(const wxString& name, const ShowImage& image) {
    m_files.ReplaceShowFromImage(name, image.data());
}

// The imported show's own playback setting decides the pages, and no step
// of the old show stays current.
void dxDocumentForDevice::StartOnImportedShow() {
    m_cues.StartOnReplacedShow();
}
