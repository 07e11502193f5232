// rv860ze-tool fixture: the modes of an Open Fixture Library definition,
// and the slots of one mode as JSON.
#pragma once

#include <string>
#include <vector>

// "fixture FILE.json [--mode NAME]". Returns the tool's exit status: 0
// success, 1 a definition it refuses (the key named), 2 usage error.
int RunFixture(const std::vector<std::string>& args);
