#!/usr/bin/env bash
# The benchmark in one command: builds, then under one Xvfb server runs every
# world in play (its scripted player, bench/frame/play_*.cpp), records one
# frame of it, and runs the floor that replays that frame in a bare freeglut
# program; prints one table of every world against its floor, with the
# targets. Then the micro-benchmarks, unless --frames-only.
#   bash bench/run.sh [--frames-only] [--worlds "0 6 16"] [-frames N] [-warmup N]
# Reports land in build/bench/: frame-world*.txt and frame-floor*.txt (the raw
# figures), frame-world*.glrec (the recorded frames), frame-world*.ppm (each
# world's last measured picture), report.md, micro.json.
set -euo pipefail
cd "$(dirname "$0")/.."
micro=1
worlds="0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"
while [ $# -gt 0 ]; do
  case "$1" in
    --frames-only) micro=0; shift ;;
    --worlds) worlds=$2; shift 2 ;;
    *) break ;;
  esac
done
bash tools/build.sh build
out=$PWD/build/bench
mkdir -p "$out"
rm -rf "$out"/frame-* "$out"/work
# No sound card is needed; openal-soft still mixes, into nothing. Mesa's
# software renderer draws, as in the tests, with a fixed number of rasteriser
# threads so that the figures do not move with the machine's cores.
export ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=4
# The players need a few seconds to get from the menus into play: the
# measured frames start after them. The user's options come last and win.
world_options="-warmup 420 -frames 600 $*"
floor_options="-warmup 120 -frames 600 $*"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -u
  out=$1 worlds=$2 world_options=$3 floor_options=$4
  build=$PWD/build
  assets=$build/assets
  for world in $worlds; do
    # A fresh working folder each run, as a new install: the asset tree linked
    # in, the folders the program writes (memory card, saves) copied.
    work=$out/work/world$world
    mkdir -p "$work"
    for entry in "$assets"/*; do
      case "$(basename "$entry")" in
        card|savedata|store) cp -r "$entry" "$work"/ ;;
        *) ln -s "$entry" "$work"/ ;;
      esac
    done
    report=$out/frame-world$world.txt
    recording=$out/frame-world$world.glrec
    (cd "$work" && "$build"/tav_framebench -game $world -report "$report" -record "$recording" \
      -screenshot "$out/frame-world$world.ppm" $world_options) >"$out/frame-world$world.log" 2>&1 ||
      echo "world $world: the frame benchmark failed, see $out/frame-world$world.log"
    [ -f "$report" ] || continue
    floor=$out/frame-floor$world.txt
    if [ -s "$recording" ]; then
      "$build"/tav_glutfloor -replay "$recording" -report "$floor" $floor_options
    else
      # No recording: the clear-only floor in a window of the world'"'"'s size.
      width=$(sed -n "s/^window_width=\([0-9]*\).*/\1/p" "$report")
      height=$(sed -n "s/^window_height=\([0-9]*\).*/\1/p" "$report")
      "$build"/tav_glutfloor -width "$width" -height "$height" -report "$floor" $floor_options
    fi >"$out/frame-floor$world.log" 2>&1 || echo "world $world: the floor failed, see $out/frame-floor$world.log"
  done' bash "$out" "$worlds" "$world_options" "$floor_options"
python3 bench/report.py "$out" $worlds | tee "$out/report.md"
if [ $micro -eq 1 ]; then
  # The quad batch needs a GL context, so these run under Xvfb too.
  (cd build/assets && xvfb-run -a -s "-screen 0 1024x768x24" \
    ../tav_microbench --benchmark_out="$out/micro.json" --benchmark_out_format=json)
fi
