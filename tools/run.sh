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
  if kill -0 $pid 2>/dev/null; then kill $pid; fi
  wait $pid || true
  echo "screenshot: $(dirname "$(pwd)")/screenshot.png"' bash "$@"
