#!/bin/sh
# Installs what is needed, builds and starts the editor.
set -eu
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DRV_BUILD_TESTS=OFF -DRV_BUILD_BENCH=OFF -DRV_BUILD_GUI=ON -DRV_SANITIZE=OFF
cmake --build build -j"$(nproc)"
exec build/app/rv860ze-editor "$@"
