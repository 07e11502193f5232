// The shared GUI test main knows nothing of umockdev, yet the frames' libusb
// calls reach the emulated controller only with its preload library loaded
// from the start. glibc hands the program's arguments to constructors, so the
// re-execution can happen before main.

#include "UmockdevPreload.h"

namespace {

__attribute__((constructor)) void ReexecuteUnderUmockdevPreload(int, char** argv, char**) {
    RunUnderUmockdevPreload(argv);
}

} // namespace
