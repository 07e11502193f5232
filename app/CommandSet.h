// The editor's command vocabulary as others may read it.
#pragma once

#include <vector>
#include <wx/accel.h>

// Every key of the window's accelerator table, as it is installed.
std::vector<wxAcceleratorEntry> EditorAccelerators();
