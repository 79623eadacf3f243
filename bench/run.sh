#!/usr/bin/env bash
# The benchmark in one command: builds, then under one Xvfb server runs each
# world (16, then 0) and the bare freeglut floor in a window of that world's
# size, and prints each world's figures beside the floor's, with the ratios
# and the targets. Then the micro-benchmarks, unless --frames-only.
#   bash bench/run.sh [--frames-only] [-frames N] [-warmup N]
# Reports land in build/bench/: frame-*.txt, report.md, micro.json.
set -euo pipefail
cd "$(dirname "$0")/.."
micro=1
if [ "${1:-}" = "--frames-only" ]; then
  micro=0
  shift
fi
bash tools/build.sh build
out=$PWD/build/bench
mkdir -p "$out"
rm -f "$out"/frame-*.txt
# No sound card is needed; openal-soft still mixes, into nothing. Mesa's
# software renderer draws, as in the tests.
export ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -e
  out=$1
  shift
  cd build/assets
  for world in 16 0; do
    ../tav_framebench -game $world -report $out/frame-world$world.txt "$@" >$out/frame-world$world.log 2>&1
    width=$(sed -n "s/^window_width=\([0-9]*\).*/\1/p" $out/frame-world$world.txt)
    height=$(sed -n "s/^window_height=\([0-9]*\).*/\1/p" $out/frame-world$world.txt)
    ../tav_glutfloor -width $width -height $height -report $out/frame-floor$world.txt "$@"
  done' bash "$out" "$@"
python3 bench/report.py "$out" | tee "$out/report.md"
if [ $micro -eq 1 ]; then
  # The quad batch needs a GL context, so these run under Xvfb too.
  (cd build/assets && xvfb-run -a -s "-screen 0 1024x768x24" \
    ../tav_microbench --benchmark_out="$out/micro.json" --benchmark_out_format=json)
fi
