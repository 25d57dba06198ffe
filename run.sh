#!/usr/bin/env bash
# Installs what is missing, builds, stages the program folder and starts Vorn Sözlük.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
vorn_install_deps
vorn_build
cd build/VornSozluk
exec ./vornsozluk "$@"
