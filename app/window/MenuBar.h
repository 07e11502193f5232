// The editor's command vocabulary as the window installs it and others may
// read it: the menu bar and the accelerator table, the one place that decides
// the keys.
#pragma once

#include <vector>
#include <wx/accel.h>

class wxFrame;

// Every menu of the editor, as frame's menu bar.
void BuildEditorMenuBar(wxFrame& frame);
// The accelerator table on frame, each key shown beside its menu item; after
// the menu bar is built.
void InstallEditorAccelerators(wxFrame& frame);
// Every key of the table, as it is installed.
std::vector<wxAcceleratorEntry> EditorAccelerators();
