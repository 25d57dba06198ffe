#!/usr/bin/env bash
# The program as a screen reader sees it: under Xvfb, on a private D-Bus session bus with the
# AT-SPI bus of at-spi2-core, Qt's accessibility bridge switched on; atspi_names.py then lists
# every control of every page that has no accessible name, and fails if there is one.
# Usage: atspi_session.sh PROGRAM DATA_DIR
set -euo pipefail
program=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${VORN_ATSPI_INNER:-}" ]; then  # again, on a private session bus
  export VORN_ATSPI_INNER=1
  exec dbus-run-session -- "$0" "$@"
fi
. "$here/xvfb_lib.sh"
require Xvfb openbox dbus-run-session
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "missing at-spi2-core (tools/deps.sh installs it)"; exit 1; }
/usr/bin/python3 -c 'import pyatspi' || { echo "missing python3-pyatspi"; exit 1; }
export VORN_SPEECH_OUTPUT=null QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
program_folder "$program" "$data"
cp -r "$data"/Localization "$work/prog/"
start_x
# The accessibility bus and its registry, as a desktop session starts them.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & pids+=($!)
sleep 1

cd "$work/prog"
./vornsozluk >"$work/program.log" 2>&1 & pids+=($!)
/usr/bin/python3 "$here/atspi_names.py" "Vorn Sözlük" || { status=$?; cat "$work/program.log"; exit $status; }
