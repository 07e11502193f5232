// A pane that shows the 512 levels of one DMX universe.
#pragma once

#include "ShowTypes.h"

#include <wx/window.h>

class dxChannelDisplay : public wxWindow {
public:
    dxChannelDisplay(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);

    const DmxLevels& GetLevels() const { return m_levels; }
    void SetLevels(const DmxLevels& levels);
    void ClearLevels();

private:
    DmxLevels m_levels{};
};
