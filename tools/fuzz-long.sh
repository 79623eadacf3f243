#!/usr/bin/env bash
# Runs every fuzz target for longer: tools/fuzz-long.sh SECONDS_PER_TARGET
# Builds the fuzz build in build-fuzz, then runs the targets side by side,
# TAV_FUZZ_JOBS of them at a time (default 6). Each grows its corpus in
# build-fuzz/fuzz/<target>/corpus and leaves any finding beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: tools/fuzz-long.sh SECONDS_PER_TARGET}
jobs=${TAV_FUZZ_JOBS:-6}
bash tools/build-fuzz.sh build-fuzz
TAV_FUZZ_SECONDS=$seconds ctest --test-dir build-fuzz -L fuzz -j "$jobs" --output-on-failure \
  --timeout $((seconds + 300))
