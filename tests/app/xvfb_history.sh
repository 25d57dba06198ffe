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
. "$(dirname "$0")/xvfb_lib.sh"
require Xvfb openbox xdotool
program_folder "$program" "$data"
export VORN_SPEECH_OUTPUT=null
mkdir -p "$shots"
printf 'tree\r\nbird\r\n' > "$work/prog/History/hist_en2tr.txt"
start_x

# 1. the window test on the real server
QT_QPA_PLATFORM=xcb VORN_SCREENSHOT_DIR=$shots "$window_test" -silent ||
  { echo "the history window test failed on X"; exit 1; }
for shot in history-panel history-panel-dragging; do
  [ -s "$shots/$shot.png" ] || { echo "no picture $shot.png"; exit 1; }
done
log "window test passed on X, pictures in $shots"

# 2. the program
export QT_QPA_PLATFORM=xcb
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
