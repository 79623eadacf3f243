#!/usr/bin/env bash
# Installs what is needed, builds, and runs the program with the given
# options (the default world without any) in the generated asset tree, which
# it reads and writes (save games in its "card"). Without a display it runs
# under Xvfb and leaves a screenshot in build/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh build
cd build/assets
if [ -n "${DISPLAY:-}" ]; then
  exec ../tav "$@"
fi
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  ../tav "$@" & pid=$!
  sleep 5
  import -window root ../screenshot.png 2>/dev/null || xwd -root -silent | convert xwd:- ../screenshot.png
  # Closed the way a window manager closes it, so the program shuts down itself.
  window=$(xdotool search --name "TAV: The Engine" 2>/dev/null | head -n 1)
  [ -n "$window" ] && ../tav_wmclose "$window" || true
  sleep 2
  if kill -0 $pid 2>/dev/null; then kill $pid; fi
  wait $pid && echo "the program ended with status 0" || true
  echo "screenshot: $(dirname "$(pwd)")/screenshot.png"' bash "$@"
