// rv860ze-tool capture: the next frame of an OLA universe stored as a step,
// for programming a show from a desk by script.
#pragma once

#include <string>
#include <vector>

// "capture SHOW --universe N --cuelist C --step S [--fade T] [--duration T]
// [--wait SECONDS]". Returns the tool's exit status: 0 stored, 1 failed
// (no frame within the wait among them; the file is then untouched), 2 usage
// error.
int RunCapture(const std::vector<std::string>& args);
