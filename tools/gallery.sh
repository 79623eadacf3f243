#!/usr/bin/env bash
# Builds and runs the end-to-end tests, each world's test keeping one picture
# of its window in play, and puts them, optimised, into docs/gallery as
# world-N.png (the README shows them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh build
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
TAV_GALLERY=$shots ctest --test-dir build -L e2e -j 4 --output-on-failure --timeout 300
mkdir -p docs/gallery
rm -f docs/gallery/world-*.png
cp "$shots"/world-*.png docs/gallery/
optipng -quiet -o2 -strip all docs/gallery/world-*.png
ls -l docs/gallery
