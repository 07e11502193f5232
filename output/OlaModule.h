// Finds and loads the OLA module: beside an installed program in
// ../lib/rv860ze-editor/, or where the build put it.
#pragma once

#include "OlaInputLink.h"
#include "OlaLink.h"

#include <memory>
#include <string>

// Null, with the reason in error, when the module cannot be loaded.
std::unique_ptr<OlaLink> LoadOlaLink(std::string& error);
std::unique_ptr<OlaInputLink> LoadOlaInputLink(std::string& error);
