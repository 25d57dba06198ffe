#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with ctest.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
vorn_install_deps "${VORN_PACKAGES[@]}" "${VORN_TEST_PACKAGES[@]}"
vorn_build
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
