// rv860ze-tool sheet: a show's cue sheet as a PDF file.
#pragma once

#include <string>
#include <vector>

// "sheet SHOW -o OUT.pdf [--paper a4|letter]". Returns the tool's exit
// status: 0 success, 1 failed, 2 usage error.
int RunSheet(const std::vector<std::string>& args);
