/*
 * Restarts the running program in place with LD_PRELOAD extended; on the second pass the library's
 * name is found there and the call returns. Whatever runs before the call runs twice, so it
 * belongs at the start of main.
 */
#include "UmockdevPreload.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <link.h>
#include <string>
#include <unistd.h>

namespace {

constexpr char kPreload[] = "libumockdev-preload.so.0";

int FindSanitizerRuntime(dl_phdr_info* info, std::size_t, void* found) {
    if (info->dlpi_name && std::strstr(info->dlpi_name, "/libasan.so")) {
        *static_cast<std::string*>(found) = info->dlpi_name;
        return 1;
    }
    return 0;
}

// The AddressSanitizer runtime this program was loaded with, if any.
std::string SanitizerRuntime() {
    std::string found;
    dl_iterate_phdr(FindSanitizerRuntime, &found);
    return found;
}

} // namespace

void RunUnderUmockdevPreload(char** argv) {
    const char* current = std::getenv("LD_PRELOAD");
    if (current && std::strstr(current, kPreload))
        return;
    std::string preload = SanitizerRuntime();
    // The order is sanitizer runtime, umockdev, then whatever LD_PRELOAD held before.
    preload += (preload.empty() ? "" : ":") + std::string(kPreload);
    if (current && *current)
        preload += std::string(":") + current;
    setenv("LD_PRELOAD", preload.c_str(), 1);
    execv("/proc/self/exe", argv);
    // Reached only when execv fails, since on success it does not return.
    std::perror("cannot re-execute under libumockdev-preload.so.0");
    std::exit(1);
}
