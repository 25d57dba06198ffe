#!/usr/bin/env bash
# Draws the 22 mouth pictures of the lips window into data/LipsMovs (viseme_0.jpg ... viseme_21.jpg).
# Usage: tools/make-lips.sh [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/data/LipsMovs}
build=$root/build/lipsgen
cmake -S "$root/tools/lipsgen" -B "$build" -G Ninja >/dev/null
cmake --build "$build" >/dev/null
mkdir -p "$out"
QT_QPA_PLATFORM=offscreen "$build/lipsgen" "$out"
