#!/bin/sh
# Start-up of the real editor, measured from outside: the time from starting
# the process until its main window is mapped and viewable on the X display,
# and the resident memory once it has settled. The program is run exactly as
# a user runs it; nothing inside it knows it is being measured. Beside it, in
# turns within the same run, the same is measured for the smallest frame of
# its kind (bench/MinimalFrame.cpp: a menu bar and a two-field status bar),
# the floor that the toolkit itself sets.
#
# usage: bench/startup.sh [EDITOR] [RUNS] [MINIMAL]
#   EDITOR   the rv860ze-editor binary (default: build/app/rv860ze-editor)
#   RUNS     number of starts (default: 6): the first one, then the median
#            of the others
#   MINIMAL  the minimal frame (default: minimal_frame in the editor's build
#            folder's bench/); left out when it is not there
# Without a DISPLAY the script re-runs itself under xvfb-run.
set -eu

editor=${1:-build/app/rv860ze-editor}
runs=${2:-6}
minimal=${3:-$(dirname "$(dirname "$editor")")/bench/minimal_frame}
title="RV860ze Editor by Tarvo lighting"
minimal_title="Minimal frame"

if [ -z "${DISPLAY:-}" ]; then
    # -noreset: a server that resets after each run refuses the next one.
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$editor" "$runs" "$minimal"
fi
[ -x "$editor" ] || { echo "startup.sh: no editor at $editor" >&2; exit 2; }
command -v xwininfo >/dev/null || { echo "startup.sh: xwininfo (x11-utils) needed" >&2; exit 2; }

export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
# What the editor remembers goes to a scratch place, not the user's configuration.
XDG_CONFIG_HOME="$(mktemp -d)"
XDG_DATA_HOME="$XDG_CONFIG_HOME" # and the journal of the show it starts with
export XDG_CONFIG_HOME XDG_DATA_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

now_ms() { date +%s%3N; }

# CPU time (user + system) the process has used, in ms; unlike the wall
# time it does not grow when other work competes for the processors.
cpu_ms() {
    awk -v hz="$(getconf CLK_TCK)" '{ print int(($14 + $15) * 1000 / hz) }' "/proc/$1/stat"
}

viewable() {
    xwininfo -name "$1" 2>/dev/null | grep -q "Map State: IsViewable"
}

# one_run PROGRAM TITLE: prints the ms to the mapped window, the resident KB
# and the CPU ms by then.
one_run() {
    start=$(now_ms)
    "$1" &
    pid=$!
    deadline=$((start + 10000))
    until viewable "$2"; do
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
# The minimal frame starts right after each editor start, so both see the
# same load.
[ -x "$minimal" ] || minimal=""
all="" floor=""
i=0
while [ "$i" -lt "$runs" ]; do
    all="$all$(one_run "$editor" "$title")
"
    [ -n "$minimal" ] && floor="$floor$(one_run "$minimal" "$minimal_title")
"
    i=$((i + 1))
done
all=$(echo "$all" | sed '/^$/d')
first=$(echo "$all" | head -n 1)
results=$(echo "$all" | tail -n +2)
floor_results=$(echo "$floor" | sed '/^$/d' | tail -n +2)

# median, min and max of one column
summary() {
    echo "${2:-$results}" | awk -v c="$1" '{ print $c }' | sort -n |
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
if [ -n "$minimal" ] && [ -n "$floor_results" ]; then
    set -- $(summary 1)
    editor_median=$1
    set -- $(summary 1 "$floor_results")
    echo "minimal frame (menu bar, two-field status bar), the same later starts:"
    echo "  start-up to mapped window: $1 ms ($2, $3)"
    set -- $(summary 3 "$floor_results")
    echo "  CPU time used by then:     $1 ms ($2, $3)"
    set -- $(summary 1 "$floor_results")
    echo "  editor / minimal frame:    $(awk -v a="$editor_median" -v b="$1" 'BEGIN { printf "%.2f", a / b }') (medians)"
fi
