// The Device menu's commands: the whole show between the editor and the
// controller's memory (Import, Export with its backup of the controller's
// show, Restore Previous Controller Show), and live DMX (View, Merge and
// Grab DMX) with the Device DMX pane that shows it.
//
// The transfers run through dxDeviceController, which waits for them under
// the window's progress dialog; the window keeps drawing meanwhile, while
// the order of what a command says and sends stays that of a transfer run
// to its end in place.
#pragma once

#include "DeviceController.h"
#include "Prompter.h"
#include "ShowImage.h"
#include "ShowTypes.h"

#include <functional>

class dxChannelDisplay;
class wxAuiManager;
class wxEvtHandler;
class wxWindow;

// What the commands ask of the window about the show and the Editor pane.
class dxDeviceCommandsWindow {
public:
    // Before an import or a backup replaces the show: false when the show
    // must stay (the user kept it, or saving it failed).
    virtual bool MayReplaceShow() = 0;
    // The show's image for the controller; false (after telling the user)
    // when it must not be sent.
    virtual bool BuildImageToExport(ShowImage& image) = 0;
    // The image's show in place of the current one, as one undoable change.
    virtual void ReplaceShowWith(const wxString& name, const ShowImage& image) = 0;
    // After an import: the pages and the current step as a new show has them.
    virtual void StartOnImportedShow() = 0;
    virtual void LoadGrabbedLevels(const DmxLevels& levels) = 0;
    // Runs a command that may wait for a transfer, so that a close asked
    // meanwhile is carried out once it returns.
    virtual void RunCommandThatWaits(const std::function<void()>& command) = 0;
    // The window was asked to close during the wait that just ended.
    virtual bool IsClosing() const = 0;

protected:
    ~dxDeviceCommandsWindow() = default;
};

class dxDeviceCommands {
public:
    dxDeviceCommands(dxDeviceCommandsWindow& window, dxDeviceController& device,
                     dxPrompter& prompter)
        : m_window(window), m_device(device), m_prompter(prompter) {}
    dxDeviceCommands(const dxDeviceCommands&) = delete;
    dxDeviceCommands& operator=(const dxDeviceCommands&) = delete;

    // The Device DMX pane, in the window's pane manager.
    void CreatePane(wxWindow& parent, wxAuiManager& panes);
    void BindCommands(wxEvtHandler& frame);

    // The controller's live levels, as each poll brings them.
    void ShowDeviceLevels(const DmxLevels& levels);

    void Import();
    void Export();
    void RestoreBackup();
    void ViewDmx();
    void ToggleMerge() { m_device.ToggleMerge(); }
    void GrabDmx();

private:
    // Reads the controller's show into a backup before an export replaces
    // it; false when the export must not start.
    bool BackUpControllerShow();

    dxDeviceCommandsWindow& m_window;
    dxDeviceController& m_device;
    dxPrompter& m_prompter;
    wxAuiManager* m_panes = nullptr;
    dxChannelDisplay* m_display = nullptr;
};
