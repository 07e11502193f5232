#include "ChannelDisplay.h"

dxChannelDisplay::dxChannelDisplay(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size)
    : wxWindow(parent, id, pos, size) {}

void dxChannelDisplay::SetLevels(const DmxLevels& levels) {
    m_levels = levels;
    Refresh();
}

void dxChannelDisplay::ClearLevels() {
    m_levels.fill(0);
    Refresh();
}
