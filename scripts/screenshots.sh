#!/bin/sh
# Renders the main window with each tab in front into docs/screenshots/*.png, offscreen:
# no display needed. Builds the renderer first if needed.
#
#   scripts/screenshots.sh [BUILD_FOLDER]     (default: build)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build"
fi
cmake --build "$build" --target quillbox_screenshots -j2

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime \
    "$build/quillbox_screenshots" "$root/docs/screenshots"
