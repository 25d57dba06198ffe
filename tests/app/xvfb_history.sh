#!/usr/bin/env bash
# The history panel on a real X server (Xvfb with openbox).
# 1. The history window test on the xcb platform: its pictures of the history panel (drawn rows,
#    the drop marker) go to SHOT_DIR.
# 2. The program itself: three words looked up with the grid's type-ahead and Ctrl+Enter fill
#    both lists; Alt+X, Yes, Close save them; after a restart the history file and the lists hold
#    them newest first, above the words the file had before.
# Usage: xvfb_history.sh PROGRAM TST_HISTORY DATA_DIR SHOT_DIR
set -euo pipefail
program=$1
window_test=$2
data=$3
shots=$4
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/run VORN_INSTANCE_LOCK=$work/instance.lock
export VORN_SPEECH_OUTPUT=null
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/prog/LexiconData" "$work/prog/History" "$shots"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$program" "$work/prog/"
cp "$data"/LexiconData/{LanguageList.txt,LexiconList.dat,en2tr.txt,tr2en.txt} "$work/prog/LexiconData/"
cp -r "$data"/LipsMovs "$work/prog/"
printf 'tree\r\nbird\r\n' > "$work/prog/History/hist_en2tr.txt"
unset WAYLAND_DISPLAY

exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
pids+=($!)
read -r -t 20 num <&3 || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$num"
openbox >/dev/null 2>&1 & pids+=($!)
sleep 0.5

log() { echo "[${SECONDS}s] $*"; }

# 1. the window test on the real server
QT_QPA_PLATFORM=xcb VORN_SCREENSHOT_DIR=$shots "$window_test" -silent ||
  { echo "the history window test failed on X"; exit 1; }
for shot in history-panel history-panel-dragging; do
  [ -s "$shots/$shot.png" ] || { echo "no picture $shot.png"; exit 1; }
done
log "window test passed on X, pictures in $shots"

# 2. the program
export QT_QPA_PLATFORM=xcb
wait_window() {  # name pattern -> window id
  for _ in $(seq 100); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  echo "no window named '$1'" >&2
  return 1
}
activate() {
  xdotool windowactivate "$1" 2>/dev/null || true
  for _ in $(seq 20); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && break
    sleep 0.1
  done
  sleep 0.2
}
wait_gone() {
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.2; done
  echo "process $1 did not end" >&2
  return 1
}
close_saving() {  # window id, pid: Alt+X, Yes to saving, Close
  activate "$1"
  xdotool key alt+x
  question=$(wait_window '^Vorn Sözlük$')
  activate "$question"; xdotool key Return
  dlg=$(wait_window '^Which action\?$')
  activate "$dlg"; xdotool key Return
  wait_gone "$2"
}

cd "$work/prog"
./vornsozluk & main=$!; pids+=($main)
win=$(wait_window 'Vorn sözlük  \[ English-Turkish \]')
activate "$win"
for word in house book water; do
  xdotool type --delay 40 "$word"
  sleep 0.3
  xdotool key ctrl+Return
  sleep 0.2
  xdotool key Escape
done
log "three look-ups recorded"
close_saving "$win" "$main"
expected=$'water\r\nbook\r\nhouse\r\ntree\r\nbird\r'
got=$(cat History/hist_en2tr.txt)
[ "$got" == "$expected" ] || { echo "history file: $(od -c History/hist_en2tr.txt | head)"; exit 1; }
ls History/hist_en2tr_*.txt >/dev/null || { echo "no time-stamped copy"; exit 1; }
log "history saved with its time-stamped copy"

./vornsozluk & again=$!; pids+=($again)
win=$(wait_window 'Vorn sözlük  \[ English-Turkish \]')
activate "$win"
# nothing changed: Alt+X goes straight to "Which action?"
xdotool key alt+x
dlg=$(wait_window '^Which action\?$')
activate "$dlg"; xdotool key Return
wait_gone "$again"
[ "$(cat History/hist_en2tr.txt)" == "$expected" ] || { echo "the history changed on a restart"; exit 1; }
log "ok"
