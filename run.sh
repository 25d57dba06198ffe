#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests), stages the program folder and
# starts Vorn Sözlük there.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
vorn_install_deps "${VORN_PACKAGES[@]}"
vorn_build --target stage
cd build/VornSozluk
exec ./vornsozluk "$@"
