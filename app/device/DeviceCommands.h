// The Device menu's commands: the whole show between the editor and the
// controller's memory (Import, Export with its backup of the controller's
// show, Restore Previous Controller Show), and live DMX (View, Merge and
// Grab DMX, Input from OLA) with the Device DMX pane that shows it.
//
// The pane's source is the controller while one is connected; without one,
// the OLA input when it is on. Its caption names the source, and the status
// bar says how the input fares.
//
// The transfers run through dxDeviceController, which waits for them under
// the window's progress dialog; the window keeps drawing meanwhile, while
// the order of what a command says and sends stays that of a transfer run
// to its end in place.
#pragma once

#include "DeviceController.h"
#include "LiveInput.h"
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
    // The OLA input's status field; empty while the input is off.
    virtual void ShowInputStatus(const wxString& text) = 0;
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
    // The input's sources come from makeInput, or from OLA without one.
    dxDeviceCommands(dxDeviceCommandsWindow& window, dxDeviceController& device,
                     dxPrompter& prompter, dxLiveInput::Maker makeInput = {})
        : m_window(window), m_device(device), m_prompter(prompter), m_input(std::move(makeInput)) {}
    dxDeviceCommands(const dxDeviceCommands&) = delete;
    dxDeviceCommands& operator=(const dxDeviceCommands&) = delete;

    // The Device DMX pane, in the window's pane manager.
    void CreatePane(wxWindow& parent, wxAuiManager& panes);
    void BindCommands(wxEvtHandler& frame);

    // The controller's live levels, as each poll brings them.
    void ShowDeviceLevels(const DmxLevels& levels);
    // After each poll: the input's newest frame while it is the pane's
    // source, the caption and the input's status.
    void FollowInput(dxLiveInput::Clock::time_point now);

    // The input as the user last left it, and from now on the given one,
    // remembered.
    void RestoreInput();
    void SetInput(std::optional<unsigned> universe);
    const dxLiveInput& Input() const { return m_input; }

    void Import();
    void Export();
    void RestoreBackup();
    void ViewDmx();
    void ToggleMerge() { m_device.ToggleMerge(); }
    void GrabDmx();
    // Asks for the universe to take DMX from, or none.
    void ChooseInput();

private:
    // What the pane's caption and the input's status field are made from,
    // so that they are made and written only when it changes and a poll
    // allocates nothing.
    struct Source {
        bool input = false;
        bool controller = false;
        unsigned universe = 0;
        InputState state = InputState::Connecting;
        bool silent = false;

        bool operator==(const Source& other) const;
    };

    bool InputIsShown() const { return m_input.IsOn() && !m_device.IsConnected(); }
    Source SourceAt(dxLiveInput::Clock::time_point now) const;
    wxString CaptionOf(const Source& source) const;

    // Reads the controller's show into a backup before an export replaces
    // it; false when the export must not start.
    bool BackUpControllerShow();

    dxDeviceCommandsWindow& m_window;
    dxDeviceController& m_device;
    dxPrompter& m_prompter;
    wxAuiManager* m_panes = nullptr;
    dxChannelDisplay* m_display = nullptr;
    dxLiveInput m_input;
    // What the caption and the status field were last made from; none
    // before the first poll.
    std::optional<Source> m_shown;
};
