// The channel pane the user edits: its levels are what a recorded step
// stores. Clicks and drags select channels and move their levels, and it
// keeps the keypad command being typed.
#pragma once

#include "ChannelDisplay.h"
#include "KeypadCommand.h"

#include <cstdint>
#include <wx/string.h>

class dxChannelEditor : public dxChannelDisplay {
public:
    dxChannelEditor(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);
    ~dxChannelEditor() override = default;

    bool IsSelected(int channel) const { return m_channels.IsSelected(channel); }

    void SelectChannel(int channel, int mode) override;
    void AdjustSelected(int delta) override;
    void SetSelectedLevel(int value);
    void SelectRange(int first, int last);
    void DeselectRange(int first, int last);

    void PushKey(std::int8_t token) { m_keypad.PushKey(token); }
    void PopKey() { m_keypad.PopKey(); }
    void ClearKeys() { m_keypad.ClearKeys(); }
    // What the status bar shows of the keypad command; "-" while it is empty.
    wxString KeysText() const { return wxString::FromUTF8(m_keypad.KeysText()); }
    // Carries the command out; the command stays until ClearKeys.
    void ExecuteKeys();
    // Where the keypad's fixture numbers find their channels; without it
    // they name none.
    void SetFixtureChannels(KeypadCommand::FixtureChannels fixtures) {
        m_fixtures = std::move(fixtures);
    }

private:
    KeypadCommand m_keypad;
    KeypadCommand::FixtureChannels m_fixtures;
};
