#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a bounded number
# of executions on a working copy of its seed corpus.
#   scripts/fuzz.sh [RUNS] [TARGET...]     RUNS defaults to 20000
# A crash, leak or sanitizer report fails the script and leaves the input in
# build-fuzz/findings/.
set -eu
cd "$(dirname "$0")/.."

runs="${1:-20000}"
[ $# -gt 0 ] && shift
targets="${*:-show_image show_json scenebank device_replies journal fixture_definition labels}"

if ! command -v clang++ >/dev/null || ! [ -d /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
        clang-14 libclang-rt-14-dev
fi

CXX="$(command -v clang++ || command -v clang++-14)" \
    cmake -S . -B build-fuzz -DRV_FUZZ=ON -DRV_BUILD_GUI=OFF -DRV_BUILD_TESTS=OFF \
    -DRV_BUILD_BENCH=OFF >/dev/null
for target in $targets; do
    cmake --build build-fuzz -j"$(nproc)" --target "fuzz_$target" >/dev/null
done

mkdir -p build-fuzz/findings
# The targets write files for every input: on a RAM disk a flush costs nothing.
scratch="$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for target in $targets; do
    corpus="build-fuzz/corpus/$target"
    mkdir -p "$corpus"
    TMPDIR="$scratch" build-fuzz/tests/fuzz/"fuzz_$target" -runs="$runs" \
        -artifact_prefix=build-fuzz/findings/"$target"- -print_final_stats=1 \
        "$corpus" tests/fuzz/corpus/"$target" 2>build-fuzz/"$target".log ||
        { tail -40 build-fuzz/"$target".log; echo "fuzz_$target: FAILED"; exit 1; }
    execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' build-fuzz/"$target".log | grep -o '[0-9]*$')"
    echo "fuzz_$target: $execs executions, corpus $(ls "$corpus" | wc -l) files, no findings"
done
