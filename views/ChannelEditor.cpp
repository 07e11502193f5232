#include "ChannelEditor.h"

dxChannelEditor::dxChannelEditor(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size)
    : dxChannelDisplay(parent, id, pos, size) {}
