#!/bin/sh
# Retakes the README's screenshots of the editor on a virtual X display and
# writes them to doc/screenshots/.
#   scripts/screenshots.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"

scripts/install-deps.sh
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target rv860ze-screenshots
mkdir -p doc/screenshots
# A fixed screen and a neutral environment, so that a retake changes only
# what changed in the windows.
GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 LC_ALL=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/doc/rv860ze-screenshots" doc/screenshots
# The first page of a cue sheet, as rv860ze-tool sheet prints it.
cmake --build "$build" -j"$(nproc)" --target rv860ze-tool rv860ze-plot
sheet="$(mktemp --suffix=.pdf)"
"$build/tool/rv860ze-tool" sheet doc/cue-sheet-example.json -o "$sheet"
pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$sheet" doc/screenshots/cue-sheet
rm -f "$sheet"
