#!/usr/bin/env bash
# Configures and builds the fuzz targets with clang: tools/build-fuzz.sh BUILD_DIR [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-fuzz}
shift || true
cmake -S . -B "$dir" -G Ninja -DTAV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTAV_BENCH=OFF "$@" >/dev/null
cmake --build "$dir" -j "${TAV_BUILD_JOBS:-$(nproc)}" --target fuzz assets
