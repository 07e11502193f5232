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
// to its end in place. The commands drive the controller's poll, and show
// in the pane what each poll brings.
#pragma once

#include "DeviceController.h"
#include "EditorPane.h"
#include "LiveInput.h"
#include "Prompter.h"
#include "ShowImage.h"
#include "ShowTypes.h"

#include <functional>

class dxChannelDisplay;
class wxAuiManager;
class wxEvtHandler;
class wxWindow;

// What the commands ask of the show's document.
class dxDeviceShow {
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

protected:
    ~dxDeviceShow() = default;
};

class dxDeviceCommands {
public:
    // The Editor pane's levels go to the controller and grabbed levels come
    // back to it; a command that may wait runs under wait. The input's
    // sources come from makeInput, or from OLA without one.
    dxDeviceCommands(dxDeviceController& device, dxWaiting& wait, dxDeviceStatusBar& status,
                     dxLevelsForDevice& editor, dxDeviceShow& show, dxPrompter& prompter,
                     dxLiveInput::Maker makeInput = {})
        : m_device(device), m_wait(wait), m_status(status), m_editor(editor), m_show(show),
          m_prompter(prompter), m_input(std::move(makeInput)) {}
    dxDeviceCommands(const dxDeviceCommands&) = delete;
    dxDeviceCommands& operator=(const dxDeviceCommands&) = delete;

    // The Device DMX pane, in the window's pane manager.
    void CreatePane(wxWindow& parent, wxAuiManager& panes);
    void BindCommands(wxEvtHandler& frame);

    // What the poll timer runs: one poll of the controller, whose live
    // levels the pane shows, then FollowInput.
    void Poll(dxLiveInput::Clock::time_point now);
    // One poll of the controller: the Editor pane's levels go out, and the
    // pane shows the controller's that came in.
    void PollDevice();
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

    dxDeviceController& m_device;
    dxWaiting& m_wait;
    dxDeviceStatusBar& m_status;
    dxLevelsForDevice& m_editor;
    dxDeviceShow& m_show;
    dxPrompter& m_prompter;
    wxAuiManager* m_panes = nullptr;
    dxChannelDisplay* m_display = nullptr;
    dxLiveInput m_input;
    // What the caption and the status field were last made from; none
    // before the first poll.
    std::optional<Source> m_shown;
};
