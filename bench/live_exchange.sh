#!/bin/bash
# Live DMX rate of the real editor against the emulated controller: the
# number of DMX exchanges the emulator answers over a stretch of time while
# its output levels keep changing, as exchanges per second. The editor is
# started as a user starts it; only the emulator is asked what arrived.
#
# usage: bench/live_exchange.sh [BUILD] [SECONDS]
#   BUILD    the build directory (default: build)
#   SECONDS  how long to count (default: 10)
# Without a DISPLAY the script re-runs itself under xvfb-run.
set -eu

build=${1:-build}
seconds=${2:-10}
editor=$build/app/rv860ze-editor
emulator=$build/tests/emulator/rv860ze-emulator

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$seconds"
fi
for program in "$editor" "$emulator"; do
    [ -x "$program" ] || { echo "live_exchange.sh: no program at $program" >&2; exit 2; }
done

export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1

now_ms() { date +%s%3N; }

# The emulator talks over two named pipes: this script's descriptors 3
# (commands) and 4 (answers) stay usable inside command substitutions.
fifos=$(mktemp -d)
mkfifo "$fifos/in" "$fifos/out"
"$emulator" <"$fifos/in" >"$fifos/out" &
emulator_pid=$!
exec 3>"$fifos/in" 4<"$fifos/out"
rm -r "$fifos"
read -r first <&4
umockdev_dir=${first#UMOCKDEV_DIR=}
[ "$umockdev_dir" != "$first" ] || { echo "live_exchange.sh: emulator did not start" >&2; exit 1; }

ask() {
    echo "$1" >&3
    read -r answer <&4
    echo "$answer"
}
exchanges() { ask "count 0x300" | awk '{ print $2 }'; }

LD_PRELOAD=libumockdev-preload.so.0 UMOCKDEV_DIR=$umockdev_dir "$editor" &
editor_pid=$!
# The editor goes before the emulator: a client whose device vanishes aborts.
stop() {
    kill "$editor_pid" 2>/dev/null && wait "$editor_pid" 2>/dev/null
    exec 3>&-
    wait "$emulator_pid" 2>/dev/null
}
trap stop EXIT

deadline=$(($(now_ms) + 10000))
until [ "$(exchanges)" -gt 0 ]; do
    if [ "$(now_ms)" -ge "$deadline" ]; then
        echo "live_exchange.sh: the editor did not connect" >&2
        exit 1
    fi
    sleep 0.05
done

start_count=$(exchanges)
start=$(now_ms)
end=$((start + seconds * 1000))
level=0
while [ "$(now_ms)" -lt "$end" ]; do
    level=$(((level + 17) % 256))
    ask "levels $level" >/dev/null
    sleep 0.02
done
count=$(($(exchanges) - start_count))
elapsed=$(($(now_ms) - start))

awk -v n="$count" -v ms="$elapsed" \
    'BEGIN { printf "live DMX: %d exchanges in %.2f s = %.2f per second (target >= 24.5)\n", n, ms / 1000, n * 1000 / ms }'
