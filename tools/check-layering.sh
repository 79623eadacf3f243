#!/usr/bin/env bash
# Fails when a layer includes one it must not know: the core includes no
# driver (drivers are installed by the platform set-up), and no world includes
# a platform folder. Run from anywhere; CTest runs it as "layering".
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
forbid() {
  local folder=$1 pattern=$2 why=$3
  local found
  found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($pattern)" "$folder" \
          --include='*.h' --include='*.cpp')
  if [ -n "$found" ]; then
    echo "$why:"
    echo "$found"
    status=1
  fi
}
forbid core 'drivers/|expat\.h' "core/ includes a driver"
forbid worlds 'platform/' "worlds/ include a platform folder"
exit $status
