// The show's document as the Device menu's commands replace and send it:
// through the File menu's flows, which ask about unsaved changes and steps
// left out, and the cue notebook, which starts over on an imported show.
#pragma once

#include "DeviceCommands.h"

class dxCueWorkspace;
class dxDocumentCommands;

class dxDocumentForDevice : public dxDeviceShow {
public:
    dxDocumentForDevice(dxDocumentCommands& files, dxCueWorkspace& cues)
        : m_files(files), m_cues(cues) {}
    dxDocumentForDevice(const dxDocumentForDevice&) = delete;
    dxDocumentForDevice& operator=(const dxDocumentForDevice&) = delete;

    bool MayReplaceShow() override;
    bool BuildImageToExport(ShowImage& image) override;
    void ReplaceShowWith(const wxString& name, const ShowImage& image) override;
    void StartOnImportedShow() override;

private:
    dxDocumentCommands& m_files;
    dxCueWorkspace& m_cues;
};
