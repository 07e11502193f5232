#include "OlaModule.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace {

constexpr const char* kModuleName = "rv860ze-ola.so";

std::string ProgramDirectory() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    std::string program(path, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/'));
}

} // namespace

std::unique_ptr<OlaLink> LoadOlaLink(std::string& error) {
    // The module stays loaded to the end: libola and protobuf keep state of
    // their own that must not go away under them.
    const std::string candidates[] = {
        ProgramDirectory() + "/../lib/rv860ze-editor/" + kModuleName,
        std::string(RV_OLA_MODULE_BUILD_DIR) + "/" + kModuleName,
    };
    for (const std::string& path : candidates) {
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            error = dlerror();
            continue;
        }
        auto factory = reinterpret_cast<OlaLink* (*)()>(dlsym(module, kOlaLinkFactory));
        if (!factory) {
            error = "no " + std::string(kOlaLinkFactory) + " in " + path;
            return nullptr;
        }
        return std::unique_ptr<OlaLink>(factory());
    }
    return nullptr;
}
