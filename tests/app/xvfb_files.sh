#!/usr/bin/env bash
# The program's files as a user meets them, on a real X server (Xvfb with openbox); each save is
# the one a termination signal (log-out, shut-down) asks for.
# 1. A word file that is a symbolic link into another folder stays a link and its target gets
#    the look-up; temporary files of killed saves are removed at the start, other hidden files
#    are not.
# 2. A history file made by a second copy of the program (another runtime folder and lock) while
#    the first one runs is not replaced by the first: it exits with status 1, naming the file.
# 3. A write-protected word file is not replaced: status 1, the reason on the error output.
# 4. History lines after a NUL byte are kept by the save.
# Usage: xvfb_files.sh PROGRAM DATA_DIR
# With KEEP_GOING=1 a failed check is reported and the next one runs (to see what an older build
# does); the status is 1 when any failed.
set -euo pipefail
program=$1
data=$2
. "$(dirname "$0")/xvfb_lib.sh"
require Xvfb openbox xdotool
program_folder "$program" "$data"
export VORN_SPEECH_OUTPUT=null QT_QPA_PLATFORM=xcb
start_x
cd "$work/prog"

title='Vorn sözlük  \[ English-Turkish \]'
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
  [ "${KEEP_GOING:-0}" = 1 ] || exit 1
}
look_up() {  # window id, word: the grid's type-ahead, then Ctrl+Enter records the word
  activate "$1"
  xdotool type --delay 40 "$2"
  sleep 0.3
  xdotool key ctrl+Return
  sleep 0.3
}
terminate() {  # pid: SIGTERM; its exit status goes to $status
  kill -TERM "$1"
  wait_gone "$1"
  status=0
  wait "$1" || status=$?
}
line_of() { grep -a "^$1"$'\t' "$2" | tail -1 | tr -d '\r'; }

# 1. a linked word file and leftovers of killed saves
mkdir -p "$work/synced"
mv LexiconData/en2tr.txt "$work/synced/en2tr.txt"
ln -s ../../synced/en2tr.txt LexiconData/en2tr.txt
for f in LexiconData/.en2tr.txt.vorn-Ab12Cd History/.hist_en2tr.txt.vorn-zz99ZZ; do echo half > "$f"; done
echo mine > LexiconData/.notes.txt.backup
./vornsozluk 2>"$work/err1" & p=$!; pids+=($p)
win=$(wait_window "$title")
for f in LexiconData/.en2tr.txt.vorn-Ab12Cd History/.hist_en2tr.txt.vorn-zz99ZZ; do
  [ ! -e "$f" ] || fail "$f was not removed at the start"
done
[ -e LexiconData/.notes.txt.backup ] || fail "a hidden file of the user was removed"
look_up "$win" house
terminate "$p"
[ "$status" -eq 0 ] || fail "ended with status $status: $(cat "$work/err1")"
[ -L LexiconData/en2tr.txt ] || fail "the linked word file is no link any more"
[[ "$(line_of house "$work/synced/en2tr.txt")" == *$'\t1\t0' ]] || fail "the link's target did not get the look-up"
leftovers=$(find LexiconData History "$work/synced" -name '.*.vorn-*')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"
log "linked word file saved through its link; stale temporary files removed"
rm -f History/hist_en2tr.txt History/hist_en2tr_*.txt

# 2. a second copy makes the history file while the first one runs
./vornsozluk 2>"$work/err2" & first=$!; pids+=($first)
win=$(wait_window "$title")
look_up "$win" house
# the second copy: a runtime folder and a lock of its own, so the first copy's lock does not see it
mkdir -p "$work/run2" && chmod 700 "$work/run2"
XDG_RUNTIME_DIR=$work/run2 VORN_INSTANCE_LOCK=$work/instance2.lock ./vornsozluk 2>"$work/err3" &
second=$!; pids+=($second)
for _ in $(seq 100); do
  [ "$(xdotool search --name "$title" 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.2
done
other=$(xdotool search --name "$title" | grep -vx "$win" | head -1)
look_up "$other" water
terminate "$second"
[ "$status" -eq 0 ] || fail "the second copy did not save: $(cat "$work/err3")"
theirs=$(tr -d '\r' < History/hist_en2tr.txt | tr '\n' ' ')
[ "$theirs" = "water " ] || fail "the second copy wrote '$theirs'"
terminate "$first"
[ "$status" -eq 1 ] || fail "the first copy ended with status $status"
grep -q 'History/hist_en2tr.txt was made by another program' "$work/err2" ||
  fail "no message about the history file: $(cat "$work/err2")"
[ "$(tr -d '\r' < History/hist_en2tr.txt | tr '\n' ' ')" = "$theirs" ] ||
  fail "the first copy replaced the second copy's history"
log "the history another copy made is kept; the first copy ended with status $status"

# 3. a write-protected word file
before=$(sha256sum < "$work/synced/en2tr.txt")
chmod 444 "$work/synced/en2tr.txt"
./vornsozluk 2>"$work/err4" & p=$!; pids+=($p)
win=$(wait_window "$title")
look_up "$win" water
terminate "$p"
[ "$status" -eq 1 ] || fail "a save refused at the end exited with status $status"
grep -q 'LexiconData/en2tr.txt: the file is read-only' "$work/err4" || fail "no reason given: $(cat "$work/err4")"
[ "$(sha256sum < "$work/synced/en2tr.txt")" = "$before" ] || fail "the protected word file was replaced"
[ "$(stat -c %a "$work/synced/en2tr.txt")" = 444 ] || fail "the protection was taken off"
log "write-protected word file kept; status 1"
chmod 644 "$work/synced/en2tr.txt"

# 4. history lines after a NUL byte
printf 'alpha\r\nbeta\r\n\0gamma\r\ndelta\r\n' > History/hist_en2tr.txt
./vornsozluk 2>"$work/err5" & p=$!; pids+=($p)
win=$(wait_window "$title")
look_up "$win" house
terminate "$p"
[ "$status" -eq 0 ] || fail "ended with status $status: $(cat "$work/err5")"
expected=$(printf 'house\r\nalpha\r\nbeta\r\n\0gamma\r\ndelta\r\n' | sha256sum)
[ "$(sha256sum < History/hist_en2tr.txt)" = "$expected" ] ||
  fail "history after the save: $(od -c History/hist_en2tr.txt | head -3)"
log "history lines after the NUL kept"
[ "$failed" = 0 ] || exit 1
log "ok"
