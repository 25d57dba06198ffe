#!/usr/bin/env bash
# Lists the interface texts that have no Turkish (1055), German (1031) or Spanish (3082)
# translation in data/Localization/LanguagesANSI.ini, in the form of that file (UTF-8 here; the
# file itself is code page 1254), so that they can be translated and pasted into their sections.
# It builds and runs the window's translation test in its listing mode.
# Usage: tools/missing-translations.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -d "$build" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target tst_interface >/dev/null
cd "$build/tests/app"
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 VORN_LIST_MISSING=1 ./tst_interface wholeWindowTranslated \
  | grep -E '^\[[0-9]+\]$|^[^ ]+=".*"$' || true
