#!/usr/bin/env bash
# Runs a window test program on a private X server (Xvfb) with a window manager (openbox).
# Usage: xvfb_run.sh PROGRAM [ARGS...]
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh"
require Xvfb openbox
work=$(mktemp -d)
pids=()
trap cleanup EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
start_x
sleep 0.5
QT_QPA_PLATFORM=xcb "$@"
