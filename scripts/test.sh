#!/bin/sh
# Installs what is needed, builds, and runs the whole test suite twice: once
# as built for use, once built with AddressSanitizer and UndefinedBehaviorSanitizer.
# In between, the package is checked and one editor session runs under valgrind.
# GUI tests run on a virtual X display of their own.
set -eu
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs="$(nproc)"

export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
run_suite() {
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        ctest --test-dir "$1" --output-on-failure --timeout 300
}

# Every option this script relies on is named, so that a build/ configured
# before by scripts/run.sh (without tests) is switched back, and the other way
# round.
cmake -S . -B build -DRV_BUILD_TESTS=ON -DRV_BUILD_BENCH=ON -DRV_BUILD_GUI=ON -DRV_SANITIZE=OFF
cmake --build build -j"$jobs"
run_suite build
scripts/check-package.sh build
scripts/valgrind-session.sh build

cmake -S . -B build-asan -DRV_SANITIZE=ON -DRV_BUILD_TESTS=ON -DRV_BUILD_BENCH=OFF \
    -DRV_BUILD_GUI=ON
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite build-asan

# A short bounded pass of every fuzz target over its seed corpus.
scripts/fuzz.sh 3000
