#!/bin/sh
# Runs one editor session (record steps, save, open, export to the emulated
# controller, quit) under valgrind's memcheck and fails on any error or
# definite leak that the suppressions do not name as the libraries' own.
#   scripts/valgrind-session.sh [BUILD_DIR]     BUILD_DIR defaults to build
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"

if ! command -v valgrind >/dev/null; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends valgrind
fi
[ -d "$build" ] || cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target gui_device_tests >/dev/null

# The test program would re-execute itself under umockdev's preload library,
# which under valgrind would start the valgrind tool instead: preload it here.
log="$build/valgrind-session.log"
GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
    env LD_PRELOAD=libumockdev-preload.so.0 \
    valgrind --error-exitcode=99 --child-silent-after-fork=yes --num-callers=30 \
    --leak-check=full --errors-for-leak-kinds=definite --show-leak-kinds=definite \
    --suppressions=/usr/share/glib-2.0/valgrind/glib.supp \
    --suppressions=tests/valgrind/editor.supp --log-file="$log" \
    "$build"/tests/gui_device/gui_device_tests --gtest_filter='EditorSessionTest.*' \
    --gtest_brief=1 >"$build/valgrind-session.out" 2>&1 ||
    { tail -20 "$build/valgrind-session.out"; grep -A40 'ERROR SUMMARY\|^==[0-9]*== [A-Z]' "$log" | head -80
      echo "valgrind session: FAILED (see $log)"; exit 1; }
echo "valgrind session: $(grep -o 'ERROR SUMMARY.*' "$log")"
