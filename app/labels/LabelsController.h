// The programmer's words in the window: the Edit menu's Patch and Name
// Cuelist commands, each change one entry of the document's undo history,
// and everything that shows the labels following them after every change,
// its undo and redo, and a show loaded or new: the pages' captions, the
// lists' notes, the channel panes' fixtures and the Timeline's legend; and
// the fixtures the keypad's fixture key names.
#pragma once

#include "ChannelLabel.h"
#include "PatchDlg.h"

#include <functional>
#include <map>
#include <string>
#include <vector>
#include <wx/event.h>

class dxCueWorkspace;
class dxShowDocument;
class wxWindow;

// What the labels ask of the window.
class dxLabelsWindow {
public:
    // The patch as the channel panes show it, index 0 for channel 1.
    virtual void ShowChannelLabels(const std::vector<ChannelLabel>& labels) = 0;
    // What the Timeline's legend calls each patched channel, by channel.
    virtual void ShowChannelNames(const std::map<int, std::string>& names) = 0;
    // The window the commands' dialogs belong to.
    virtual wxWindow* DialogParent() = 0;

protected:
    ~dxLabelsWindow() = default;
};

class dxLabelsController {
public:
    // Asks for the new name of the cuelist captioned caption, offering the
    // one it has in name; false for the user's cancel. An empty name takes
    // the name away.
    using NameAsker = std::function<bool(const wxString& caption, wxString& name)>;

    dxLabelsController(dxLabelsWindow& window, dxShowDocument& document, dxCueWorkspace& cues);

    // Binds the commands, and follows the document's labels from now on,
    // starting with those it has.
    void BindCommands(wxEvtHandler& frame);

    // Edit > Patch: the patch in its dialog; OK makes its changes, and the
    // fine channels it put into the 16-bit table, one undoable change.
    void EditPatch();
    // Edit > Name Cuelist: the name of the cuelist on the selected page.
    void NameCueList();

    // The intensity channels of fixture number (from 1) as the patch is
    // then, for the keypad's fixture key; none for a number it does not have.
    std::vector<int> IntensityChannelsOf(int fixture) const;

    void SetNameAsker(NameAsker asker) { m_askName = std::move(asker); }
    // How the Patch dialog asks for a definition file and its mode.
    void SetPatchAskers(PatchDlgAskers askers) { m_patchAskers = std::move(askers); }

private:
    void FollowLabels();

    dxLabelsWindow& m_window;
    dxShowDocument& m_document;
    dxCueWorkspace& m_cues;
    NameAsker m_askName;
    PatchDlgAskers m_patchAskers;
};
