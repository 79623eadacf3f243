#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need. Only
# missing packages are installed, so a user without root who has them all
# can build and run without apt.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libexpat1-dev libcurl4-openssl-dev libstb-dev libgl1-mesa-dev libglu1-mesa-dev freeglut3-dev libx11-dev
  libopenal-dev libopenal1 libfluidsynth-dev timgm6mb-soundfont libasound2-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-apps imagemagick fonts-dejavu-core
  clang libclang-rt-14-dev python3 openssl sox optipng
)
missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing the missing packages: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
