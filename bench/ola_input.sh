#!/bin/bash
# Input from OLA: starts a private olad (only its Dummy plugin on, as the
# tests do, and in a network namespace of its own where one can be made),
# runs BENCH (ola_input_bench unless named) over FRAMES frames and stops
# olad again.
#
# usage: bench/ola_input.sh [BUILD] [FRAMES] [BENCH]
set -eu
build=${1:-build}
frames=${2:-1000}
bench=${3:-ola_input_bench}
here=$(cd "$(dirname "$0")" && pwd)
# Alone in its namespace, the olad is not shared with tests running beside.
if [ "${RV_OLA_NETNS:-}" != 1 ] && [ "$(id -u)" = 0 ] && unshare -n true 2>/dev/null; then
    export RV_OLA_NETNS=1
    exec unshare -n -- sh -c 'ip link set lo up && exec "$@"' sh "$0" "$build" "$frames" "$bench"
fi
exec python3 - "$here/../tests/ola" "$build/bench/$bench" "$frames" <<'PY'
import subprocess, sys
sys.path.insert(0, sys.argv[1])
from olad import Olad
olad = Olad()
try:
    olad.start()
    sys.exit(subprocess.run([sys.argv[2], sys.argv[3]]).returncode)
finally:
    olad.remove()
PY
