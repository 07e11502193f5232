// rv860ze-tool recover: the show an editor's journal leads to, rebuilt
// without the editor, for when the editor itself cannot recover it.
#pragma once

#include <string>
#include <vector>

// "recover JOURNAL -o SHOW.json|SHOW.rvz". Returns the tool's exit status.
int RunRecover(const std::vector<std::string>& args);
