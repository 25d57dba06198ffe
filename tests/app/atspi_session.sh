#!/usr/bin/env bash
# The program as a screen reader sees it: under Xvfb, on a private D-Bus session bus with the
# AT-SPI bus of at-spi2-core, Qt's accessibility bridge switched on; atspi_names.py then lists
# every control of every page that has no accessible name, and fails if there is one.
# Usage: atspi_session.sh PROGRAM DATA_DIR
set -euo pipefail
program=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || [ -x "$tool" ] || { echo "missing $tool (tools/deps.sh installs it)"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' || { echo "missing python3-pyatspi"; exit 1; }

if [ -z "${VORN_ATSPI_INNER:-}" ]; then
  export VORN_ATSPI_INNER=1
  exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/run VORN_INSTANCE_LOCK=$work/instance.lock
export VORN_SPEECH_OUTPUT=null QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export NO_AT_BRIDGE=0
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/prog/LexiconData" "$work/prog/History"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$program" "$work/prog/"
cp "$data"/LexiconData/{LanguageList.txt,LexiconList.dat,en2tr.txt,tr2en.txt} "$work/prog/LexiconData/"
cp -r "$data"/LipsMovs "$data"/Localization "$work/prog/"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
pids+=($!)
read -r -t 20 num <&3 || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$num"
# The accessibility bus and its registry, as a desktop session starts them.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & pids+=($!)
sleep 1

cd "$work/prog"
./vornsozluk >"$work/program.log" 2>&1 & pids+=($!)
/usr/bin/python3 "$here/atspi_names.py" "Vorn Sözlük" || { status=$?; cat "$work/program.log"; exit $status; }
