#!/usr/bin/env bash
# The program on a real X server (Xvfb with openbox): a second start is refused with the
# "already running" box, Ctrl+Enter records a look-up, Alt+X asks the save question and shows
# "Which action?", Yes + Close save and end the program; without changes Esc minimises it to
# the tray (trayer provides one), where it waits minimised out of the task bar. Then a word
# copied in another program (xclip) brings the program back to the front, maximised as it was,
# with the word looked up, and the count-down sends it back to the tray; the look-ups are saved. A termination signal (the session ends) saves without asking.
# Usage: xvfb_session.sh PROGRAM DATA_DIR
set -euo pipefail
program=$1
data=$2
. "$(dirname "$0")/xvfb_lib.sh"
require Xvfb openbox xdotool xclip trayer
program_folder "$program" "$data"
start_x
trayer --edge top --align right --widthtype pixel --width 120 >/dev/null 2>&1 & pids+=($!)
sleep 1

cd "$work/prog"
./vornsozluk & main=$!; pids+=($main)
win=$(wait_window 'Vorn sözlük  \[ English-Turkish \]')
log "main window $win"

# a second copy: the information box, then it ends
./vornsozluk & second=$!; pids+=($second)
box=$(wait_window '^Vorn Sözlük$')
activate "$box"; xdotool key Return
wait_gone "$second"
wait "$second" && log "second copy refused" || { echo "second copy failed"; exit 1; }

# record a look-up of the focused first row, then close: save question, Yes, Close
activate "$win"
sleep 0.3
xdotool key ctrl+Return
sleep 0.3
xdotool key alt+x
log "closing"
question=$(wait_window '^Vorn Sözlük$')
activate "$question"; xdotool key Return     # Yes: save
dlg=$(wait_window '^Which action\?$')
activate "$dlg"; xdotool key Return          # Close
log "Close chosen"
wait_gone "$main"
first=$(head -c 200 LexiconData/en2tr.txt | head -1 | tr -d '\r')
log "first line: $first"
[[ "$first" == en2tr$'\t\t'*$'\t1\t0' ]] || { echo "the look-up was not saved"; exit 1; }

# without changes Alt+X goes straight to "Which action?"; Esc minimises, the program runs on
./vornsozluk & again=$!; pids+=($again)
win=$(wait_window 'Vorn sözlük  \[ English-Turkish \]')
activate "$win"
sleep 0.3
xdotool key alt+x
dlg=$(wait_window '^Which action\?$')
activate "$dlg"; xdotool key Escape
sleep 1
kill -0 "$again" || { echo "Minimize ended the program"; exit 1; }
visible() { xdotool search --onlyvisible --name 'Vorn sözlük  \[ English-Turkish \]' 2>/dev/null | head -1; }
for _ in $(seq 50); do [ -z "$(visible)" ] && break; sleep 0.1; done
[ -z "$(visible)" ] || { echo "Minimize did not hide the window in the tray"; exit 1; }
# it waits minimised (openbox keeps it framed, at its size), out of the task bar
states() { xprop -id "$1" WM_STATE _NET_WM_STATE 2>/dev/null | tr '\n' ' '; }
s=$(states "$win")
[[ "$s" == *"window state: Iconic"* && "$s" == *_NET_WM_STATE_SKIP_TASKBAR* ]] ||
  { echo "in the tray the window is not minimised out of the task bar: $s"; exit 1; }
log "in the tray"

# brought back by the window manager instead (from its window list, say): out of the tray, with
# its task-bar entry; then minimised into the tray again
xdotool windowactivate "$win" 2>/dev/null || true
for _ in $(seq 50); do s=$(states "$win"); [[ "$s" != *SKIP_TASKBAR* ]] && break; sleep 0.1; done
[[ "$s" == *"window state: Normal"* && "$s" != *SKIP_TASKBAR* ]] ||
  { echo "brought back by the window manager, the window has no task-bar entry: $s"; exit 1; }
activate "$win"
xdotool key alt+x
dlg=$(wait_window '^Which action\?$')
activate "$dlg"; xdotool key Escape
for _ in $(seq 50); do [ -z "$(visible)" ] && break; sleep 0.1; done
s=$(states "$win")
[[ "$s" == *"window state: Iconic"* && "$s" == *_NET_WM_STATE_SKIP_TASKBAR* ]] ||
  { echo "minimised again, the window is not in the tray: $s"; exit 1; }
log "back from the window manager's list and into the tray again"

# copy a word in another program: the program comes to the front with the word looked up
copy() { printf '%s' "$1" | xclip -selection clipboard; }
popped_up() {  # -> seconds waited
  for i in $(seq 40); do
    w=$(visible)
    if [ -n "$w" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$w" ]; then echo "$i"; return 0; fi
    sleep 0.1
  done
  return 1
}
copy 'house, '
t=$(popped_up) || { echo "copying a word did not bring the program to the front"; exit 1; }
log "raised and active after $((t * 100)) ms"
# back as it was (maximised, a new user's window), with its task-bar entry
for _ in $(seq 50); do s=$(states "$win"); [[ "$s" != *SKIP_TASKBAR* ]] && break; sleep 0.1; done
[[ "$s" == *"window state: Normal"* && "$s" == *_NET_WM_STATE_MAXIMIZED_VERT* && "$s" != *SKIP_TASKBAR* ]] ||
  { echo "the window did not come back maximised with its task-bar entry: $s"; exit 1; }
for _ in $(seq 120); do [ -z "$(visible)" ] && break; sleep 0.1; done
[ -z "$(visible)" ] || { echo "the count-down did not send the program back to the tray"; exit 1; }
log "back in the tray after the count-down"

copy 'book'
popped_up >/dev/null || { echo "a second copied word did not raise the program"; exit 1; }
win=$(visible)
activate "$win"
xdotool key alt+x
question=$(wait_window '^Vorn Sözlük$')
activate "$question"; xdotool key Return     # Yes: save
dlg=$(wait_window '^Which action\?$')
activate "$dlg"; xdotool key Return          # Close
wait_gone "$again"
for w in house book; do
  line=$(grep -a "^$w"$'\t' LexiconData/en2tr.txt | tail -1 | tr -d '\r')
  log "$w: $line"
  [[ "$line" == *$'\t1\t0' ]] || { echo "the look-up of $w was not recorded: [$line]"; exit 1; }
done

# the session ends (log-out, shut-down: SIGTERM) while the program waits in the tray: what was
# looked up is saved without a question, and the program ends normally
./vornsozluk & term=$!; pids+=($term)
wait_window 'Vorn sözlük  \[ English-Turkish \]' >/dev/null
for _ in $(seq 120); do [ -z "$(visible)" ] && break; sleep 0.1; done
[ -z "$(visible)" ] || { echo "the count-down did not send the program to the tray"; exit 1; }
copy 'water'
popped_up >/dev/null || { echo "copying water did not raise the program"; exit 1; }
kill -TERM "$term"
wait_gone "$term"
status=0; wait "$term" || status=$?
[ "$status" -eq 0 ] || { echo "ended by SIGTERM with status $status"; exit 1; }
line=$(grep -a "^water"$'\t' LexiconData/en2tr.txt | tail -1 | tr -d '\r')
log "water: $line"
[[ "$line" == *$'\t1\t0' ]] || {
  echo "the look-up of water was not saved at SIGTERM: [$line]"
  tr -d '\r' < LexiconData/en2tr.txt | grep -a -n "$(date +%d.%m.%Y)" | cut -c1-100  # what was recorded
  exit 1
}
tr -d '\r' < History/hist_en2tr.txt | grep -qx water || { echo "water is not in the saved history"; exit 1; }
log "saved at SIGTERM"
log "ok"
