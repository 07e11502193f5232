#include "OlaModule.h"

#include "ModuleLoader.h"

std::unique_ptr<OlaLink> LoadOlaLink(std::string& error) {
    // The module stays loaded to the end: libola and protobuf keep state of
    // their own that must not go away under them.
    auto factory = reinterpret_cast<OlaLink* (*)()>(
        LoadModuleEntry("rv860ze-ola.so", RV_OLA_MODULE_BUILD_DIR, kOlaLinkFactory, error));
    if (!factory)
        return nullptr;
    return std::unique_ptr<OlaLink>(factory());
}

std::unique_ptr<OlaInputLink> LoadOlaInputLink(std::string& error) {
    auto factory = reinterpret_cast<OlaInputLink* (*)()>(
        LoadModuleEntry("rv860ze-ola.so", RV_OLA_MODULE_BUILD_DIR, kOlaInputLinkFactory, error));
    if (!factory)
        return nullptr;
    return std::unique_ptr<OlaInputLink>(factory());
}
