#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the fuzz preset) and runs each for a short while, as CI does.
#   tests/fuzz/run-briefly.sh [SECONDS per target, default 20]
# A finding leaves its input in build-fuzz/findings/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
jobs=${VANTREL_JOBS:-$(nproc)}
cmake --preset fuzz >/dev/null
# Every target, the save and map-record readers with the whole game, builds under clang with the
# address checks; a target that does not build fails the run.
cmake --build build-fuzz -j "$jobs" --target fuzz_targets
mkdir -p build-fuzz/findings
status=0
for target in build-fuzz/bin/*Fuzz; do
    name=$(basename "$target")
    corpus=build-fuzz/corpus/$name
    mkdir -p "$corpus"
    echo "== $name for ${seconds}s"
    if ! ASAN_OPTIONS=detect_leaks=0 "$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
        -artifact_prefix=build-fuzz/findings/"$name"- "$corpus" 2>build-fuzz/"$name".log; then
        tail -40 build-fuzz/"$name".log
        status=1
    fi
done
exit $status
