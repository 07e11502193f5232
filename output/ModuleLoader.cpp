/*
 * Tries the installed place first, then the build directory, and takes the first module that
 * loads.
 */
#include "ModuleLoader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace {

std::string ProgramDirectory() {
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    std::string program(path, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/'));
}

} // namespace

void* LoadModuleEntry(const std::string& fileName, const std::string& buildDirectory,
                      const char* entry, std::string& error) {
    const std::string candidates[] = {
        ProgramDirectory() + "/../" RV_MODULE_DIR "/" + fileName,
        buildDirectory + "/" + fileName,
    };
    for (const std::string& path : candidates) {
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            // This text stays even if the next candidate loads, so callers should judge by the
            // returned address.
            error = dlerror();
            continue;
        }
        void* address = dlsym(module, entry);
        if (!address)
            error = "no " + std::string(entry) + " in " + path;
        // A module that loads but lacks the entry ends the search.
        return address;
    }
    return nullptr;
}
