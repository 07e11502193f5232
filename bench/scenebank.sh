#!/bin/sh
# The tool measured from outside, as a script runs it: the whole process of
# a SceneBank export beside `dd conv=fsync` writing the same bytes with the
# same durability, and the tool's start-up (--help, info) beside /bin/true.
# Each pair runs side by side in one hyperfine session, so both figures see
# the same load; the ratio is what to compare.
#
# usage: bench/scenebank.sh [TOOL] [RUNS] [DIR]
#   TOOL  the rv860ze-tool binary (default: build/tool/rv860ze-tool)
#   RUNS  timed runs of each command (default: 30)
#   DIR   where the files are written (default: a new folder in $TMPDIR or
#         /tmp); put it on the disk that matters, a tmpfs makes fsync free
#
# The cuelists: an hour of 96 steps of 37.5 s whose 7 s crossfades change all
# 512 channels in every frame, and 96 steps held 0.1 s each (96 is as many as
# one cuelist can hold while the 29 others are empty).
set -eu

tool=${1:-build/tool/rv860ze-tool}
runs=${2:-30}
[ -x "$tool" ] || { echo "scenebank.sh: no tool at $tool" >&2; exit 2; }
for program in hyperfine python3 dd; do
    command -v "$program" >/dev/null || { echo "scenebank.sh: $program needed" >&2; exit 2; }
done
tool=$(cd "$(dirname "$tool")" && pwd)/$(basename "$tool")
if [ -n "${3:-}" ]; then
    dir=$(mktemp -d "$3/scenebank-bench.XXXXXX")
else
    dir=$(mktemp -d "${TMPDIR:-/tmp}/scenebank-bench.XXXXXX")
fi
trap 'rm -rf "$dir"' EXIT
cd "$dir"

python3 - <<'EOF'
import json

def show(steps):
    cuelists = [[] for _ in range(30)]
    cuelists[0] = steps
    return {"cuelists": cuelists}

hour = [{"fade": 7000, "duration": 37500, "levels": [255 if k % 2 == 0 else 0] * 512}
        for k in range(96)]
holds = [{"fade": 0, "duration": 100, "levels": [(i * 7 + k * 31) % 256 for i in range(512)]}
         for k in range(96)]
json.dump(show(hour), open("hour.json", "w"))
json.dump(show(holds), open("holds.json", "w"))
EOF
for name in hour holds; do
    "$tool" build "$name.json" -o "$name.rvz"
    "$tool" scenebank "$name.rvz" --cuelist 1 -o "$name.bytes"
done

# One hyperfine session of two commands; prints both means and their ratio.
side_by_side() {
    label=$1 ours=$2 floor=$3
    hyperfine -N --warmup 3 --runs "$runs" --export-json pair.json "$ours" "$floor" >/dev/null 2>&1 ||
        { echo "scenebank.sh: hyperfine failed on: $ours" >&2; exit 1; }
    python3 - "$label" <<'EOF'
import json, sys
a, b = json.load(open("pair.json"))["results"]
def figure(r):
    return "%6.1f ms ± %4.1f (median %6.1f, min %6.1f)" % (
        r["mean"] * 1e3, r["stddev"] * 1e3, r["median"] * 1e3, r["min"] * 1e3)
print(sys.argv[1])
print("  tool:  " + figure(a))
print("  floor: " + figure(b))
print("  ratio: %.2f (mean), %.2f (median), %.2f (min)" % (
    a["mean"] / b["mean"], a["median"] / b["median"], a["min"] / b["min"]))
EOF
    # Page faults do not depend on the load on the machine, times do.
    if perf stat -e page-faults true >/dev/null 2>&1; then
        echo "  page faults: tool $(faults $ours), floor $(faults $floor)"
    fi
}

# The mean page faults of a command over 10 runs, counted by perf.
faults() {
    perf stat -x, -e page-faults -r 10 "$@" 2>&1 >/dev/null | awk -F, '/page-faults/ { print $1 }'
}

size() { wc -c <"$1" | tr -d ' '; }

echo "runs of each command: $runs; load average: $(cut -d ' ' -f 1-3 /proc/loadavg)"
for name in hour holds; do
    side_by_side "scenebank, $name cuelist ($(size "$name.bytes") bytes), beside dd conv=fsync:" \
        "$tool scenebank $name.rvz --cuelist 1 -o out.S01" \
        "dd if=$name.bytes of=dd.S01 bs=4M conv=fsync status=none"
done
# What the loader maps before main: each shared library costs start-up time.
if command -v readelf >/dev/null; then
    echo "libraries loaded at start: $(readelf -d "$tool" | sed -n 's/.*NEEDED.*\[\(.*\)\]/\1/p' | tr '\n' ' ')"
fi
side_by_side "start-up: --help, beside /bin/true:" "$tool --help" "/bin/true"
side_by_side "start-up: info, beside /bin/true:" "$tool info hour.rvz" "/bin/true"
