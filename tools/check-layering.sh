#!/usr/bin/env bash
# Fails when a layer includes one it must not know: the core includes no
# driver (drivers are installed by the platform set-up), and no world includes
# a platform folder; and when the renderer calls GL other than through its GL
# layer. Run from anywhere; CTest runs it as "layering".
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
# The renderer draws through its GL layer only, which tests and the frame
# recorder replace: a call past it would be missing from what they see.
found=$(grep -rnE '\b(gl[A-WYZ]|glu[A-Z]|glut(SwapBuffers|Solid|Wire))[A-Za-z0-9]*\(' \
        drivers/common/opengl drivers/common/openglut --include='*.h' --include='*.cpp' | grep -v '/gldevice\.')
if [ -n "$found" ]; then
  echo "the renderer calls GL past drivers/common/opengl/gldevice.h:"
  echo "$found"
  status=1
fi
exit $status
