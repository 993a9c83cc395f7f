#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the fuzz preset) and runs each for a short while, as CI does.
#   tests/fuzz/run-briefly.sh [SECONDS per target, default 20]
# A finding leaves its input in build-fuzz/findings/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
jobs=${VANTREL_JOBS:-$(nproc)}
cmake --preset fuzz >/dev/null
# The network's targets need only the wire library and the server; they must build.
cmake --build build-fuzz -j "$jobs" --target DatagramFuzz ServerRoomFuzz
# The save and map-record readers need the whole game under clang; their seeds also run in the
# ordinary tests, so a compiler that cannot build the game only skips them here.
if ! cmake --build build-fuzz -j "$jobs" --target fuzz_targets >build-fuzz/game-targets.log 2>&1; then
    echo "The game's fuzz targets did not build with clang (build-fuzz/game-targets.log); running the network's only." >&2
    rm -f build-fuzz/bin/StoredContainerFuzz build-fuzz/bin/ProfileTextFuzz build-fuzz/bin/MapRecordFuzz
fi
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
