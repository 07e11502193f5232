// The editor pane's keypad keys and the Clear Editor command.

#include "ChannelEditor.h"
#include "CommandIds.h"
#include "EditorFrame.h"

void dxEditorFrame::OnClearEditor(wxCommandEvent&) {}

void dxEditorFrame::OnKeypad(wxCommandEvent&) {}
