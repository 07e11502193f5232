// Finds a module of these programs, a shared object loaded only by the
// command that needs it: beside an installed program in
// ../lib/<multiarch triplet>/rv860ze-editor/, or where the build put it.
#pragma once

#include <string>

// The address of the module's entry point, looked up by name; null, with
// the reason in error, when the module cannot be loaded or lacks the entry.
// A module once loaded stays loaded to the end of the program.
void* LoadModuleEntry(const std::string& fileName, const std::string& buildDirectory,
                      const char* entry, std::string& error);
