#!/bin/bash
# Input from OLA in the editor's Device DMX pane: editor_input_bench over
# FRAMES frames beside a private olad, as bench/ola_input.sh runs it. Needs a
# display: xvfb-run -a bench/editor_input.sh
#
# usage: bench/editor_input.sh [BUILD] [FRAMES]
exec "$(dirname "$0")/ola_input.sh" "${1:-build}" "${2:-1000}" editor_input_bench
