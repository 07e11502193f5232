/*
 * Gives the display's gesture hooks an effect by passing them to the inherited m_channels, the
 * same state that typed keypad commands and the range calls change, so mouse and keypad work on
 * one selection and one set of levels.
 */
#include "ChannelEditor.h"

dxChannelEditor::dxChannelEditor(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size)
    : dxChannelDisplay(parent, id, pos, size) {}

void dxChannelEditor::SelectChannel(int channel, int mode) {
    m_channels.SelectChannel(channel, mode);
}

void dxChannelEditor::AdjustSelected(int delta) {
    m_channels.AdjustSelected(delta);
}

void dxChannelEditor::SetSelectedLevel(int value) {
    m_channels.SetSelectedLevel(value);
}

void dxChannelEditor::SelectRange(int first, int last) {
    m_channels.SelectRange(first, last);
}

void dxChannelEditor::DeselectRange(int first, int last) {
    m_channels.DeselectRange(first, last);
}

void dxChannelEditor::ExecuteKeys() {
    m_keypad.ExecuteKeys(m_channels, m_fixtures);
}
