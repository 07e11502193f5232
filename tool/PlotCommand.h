// rv860ze-tool plot: a cuelist's timeline as an SVG or PNG picture.
#pragma once

#include <string>
#include <vector>

// "plot SHOW --cuelist N [--channels LIST] [--size WxH] -o OUT.svg|OUT.png".
// Returns the tool's exit status: 0 success, 1 failed, 2 usage error.
int RunPlot(const std::vector<std::string>& args);
