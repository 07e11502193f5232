#!/bin/bash
# Real-time playback to OLA: starts a private olad (only its Dummy plugin on,
# as the tests do), runs play_bench for SECONDS and stops olad again.
#
# usage: bench/play_ola.sh [BUILD] [SECONDS]
set -eu
build=${1:-build}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
exec python3 - "$here/../tests/ola" "$build/bench/play_bench" "$seconds" <<'PY'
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
