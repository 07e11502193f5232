#!/bin/sh
# Start-up of the real editor, measured from outside: the time from starting
# the process until its main window is mapped and viewable on the X display,
# and the resident memory once it has settled. The program is run exactly as
# a user runs it; nothing inside it knows it is being measured.
#
# usage: bench/startup.sh [EDITOR] [RUNS]
#   EDITOR  the rv860ze-editor binary (default: build/app/rv860ze-editor)
#   RUNS    number of starts (default: 6): the first one, then the median
#           of the others
# Without a DISPLAY the script re-runs itself under xvfb-run.
set -eu

editor=${1:-build/app/rv860ze-editor}
runs=${2:-6}
title="RV860ze Editor by Tarvo lighting"

if [ -z "${DISPLAY:-}" ]; then
    # -noreset: a server that resets after each run refuses the next one.
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$editor" "$runs"
fi
[ -x "$editor" ] || { echo "startup.sh: no editor at $editor" >&2; exit 2; }
command -v xwininfo >/dev/null || { echo "startup.sh: xwininfo (x11-utils) needed" >&2; exit 2; }

export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
# What the editor remembers goes to a scratch place, not the user's configuration.
XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

now_ms() { date +%s%3N; }

# CPU time (user + system) the process has used, in ms; unlike the wall
# time it does not grow when other work competes for the processors.
cpu_ms() {
    awk -v hz="$(getconf CLK_TCK)" '{ print int(($14 + $15) * 1000 / hz) }' "/proc/$1/stat"
}

viewable() {
    xwininfo -name "$title" 2>/dev/null | grep -q "Map State: IsViewable"
}

one_run() {
    start=$(now_ms)
    "$editor" &
    pid=$!
    deadline=$((start + 10000))
    until viewable; do
        if [ "$(now_ms)" -ge "$deadline" ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "startup.sh: the window did not appear" >&2
            kill "$pid" 2>/dev/null || true
            exit 1
        fi
        sleep 0.005
    done
    mapped=$(now_ms)
    cpu=$(cpu_ms "$pid")
    sleep 1 # let the first paint and idle work finish
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$((mapped - start)) $rss $cpu"
}

# The first GTK program on a fresh display probes OpenGL (the software
# renderer under Xvfb maps some 50 MB of libraries) and leaves its findings
# on the display for every later one; a desktop session is past that point.
# So the first run is reported on its own, the others as the usual case.
all=$(i=0; while [ "$i" -lt "$runs" ]; do one_run; i=$((i + 1)); done)
first=$(echo "$all" | head -n 1)
results=$(echo "$all" | tail -n +2)

# median, min and max of one column
summary() {
    echo "$results" | awk -v c="$1" '{ print $c }' | sort -n |
        awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[1], v[NR] }'
}
set -- $first
echo "first start on a fresh display: $1 ms to the mapped window, $3 ms CPU, $(($2 / 1024)) MB resident"
if [ -n "$results" ]; then
    echo "later starts ($((runs - 1)) runs, median (min, max)):"
    set -- $(summary 1)
    echo "  start-up to mapped window: $1 ms ($2, $3)"
    set -- $(summary 3)
    echo "  CPU time used by then:     $1 ms ($2, $3)"
    set -- $(summary 2)
    echo "  resident memory after start: $(($1 / 1024)) MB ($(($2 / 1024)), $(($3 / 1024)))"
fi
