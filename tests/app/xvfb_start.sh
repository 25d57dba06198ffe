#!/usr/bin/env bash
# Starting the program where something is wrong, as a user would meet it: without a display, or
# with one that cannot be opened, it says in one line what it needs and ends; without a usable data folder it says the cause, alone,
# and ends without writing anything into the folder it was started from; seeding the user's folder
# leaves a link in the way alone and makes a folder others could read private, saying both once;
# a termination signal while a start-up message box is open ends the program.
# Usage: xvfb_start.sh PROGRAM DATA_DIR [SHOT_DIR]   (pictures of the boxes go to SHOT_DIR)
set -euo pipefail
program=$1
data=$2
shots=${3:+$(realpath -m "$3")}
. "$(dirname "$0")/xvfb_lib.sh"
require Xvfb openbox xdotool import
private_session
export VORN_SPEECH_OUTPUT=null
shot() { [ -z "$shots" ] || { mkdir -p "$shots"; import -window root "$shots/$1.png" 2>/dev/null || true; }; }

# An installed program: PREFIX/bin/vornsozluk with its data in PREFIX/share/vornsozluk, started
# from a folder of its own ($work/cwd), so the user's folder is $HOME/.local/share/VornSozluk.
mkdir -p "$work/prefix/bin" "$work/prefix/share/vornsozluk" "$work/cwd"
cp "$program" "$work/prefix/bin/"
cp -r "$data"/. "$work/prefix/share/vornsozluk/"
installed=$work/prefix/bin/vornsozluk
user=$HOME/.local/share/VornSozluk
cd "$work/cwd"

# 1. No display: one line, status 1, no abort of Qt
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$installed" 2>"$work/err" || status=$?
log "without a display: status $status, $(cat "$work/err")"
[ "$status" -eq 1 ] || { echo "status $status without a display"; exit 1; }
[ "$(wc -l < "$work/err")" -eq 1 ] || { echo "not one line:"; cat "$work/err"; exit 1; }
grep -q 'graphical session' "$work/err" && grep -q 'vorn --help' "$work/err" ||
  { echo "the line does not say what is needed"; exit 1; }

# 1b. A display that is set but cannot be opened (nothing listens there, or a name that is no
#     display name): one line naming it and why, status 1, no abort of Qt
for display in :987 not-a-display; do
  status=0
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=$display "$installed" 2>"$work/err" || status=$?
  log "DISPLAY=$display: status $status, $(cat "$work/err")"
  [ "$status" -eq 1 ] || { echo "status $status with DISPLAY=$display"; cat "$work/err"; exit 1; }
  [ "$(wc -l < "$work/err")" -eq 1 ] || { echo "not one line:"; cat "$work/err"; exit 1; }
  grep -qF "cannot open the X display \"$display\"" "$work/err" ||
    { echo "the line does not name the display"; cat "$work/err"; exit 1; }
done

start_x

# 2. The user's folder cannot be made (a file has its name): the cause alone, then the end;
#    nothing is written into the folder the program was started from
mkdir -p "$(dirname "$user")"
echo "not a folder" > "$user"
"$installed" 2>"$work/err" & p=$!; pids+=($p)
box=$(wait_window '^Vorn Sözlük$')
sleep 0.5
[ "$(xdotool search --onlyvisible --name "^Vorn Sözlük$" | wc -l)" -eq 1 ] || { echo "more than one box"; xdotool search --name "^Vorn Sözlük$" | while read -r w; do xwininfo -id "$w" | head -12; done; exit 1; }
shot start-no-folder
log "box: $(head -1 "$work/err")"
head -1 "$work/err" | grep -q "Cannot create the folder $user" || { echo "the cause is not first:"; cat "$work/err"; exit 1; }
activate "$box"; xdotool key Return
wait_gone "$p"
status=0; wait "$p" || status=$?
[ "$status" -eq 1 ] || { echo "status $status after the folder box"; exit 1; }
[ -z "$(ls -A "$work/cwd")" ] || { echo "written into the working folder:"; ls -A "$work/cwd"; exit 1; }
log "no folder: one box, status 1, nothing written in the working folder"

# ... and a termination signal while that box is open ends the program too
"$installed" 2>/dev/null & p=$!; pids+=($p)
wait_window '^Vorn Sözlük$' >/dev/null
kill -TERM "$p"
wait_gone "$p"
[ -z "$(ls -A "$work/cwd")" ] || { echo "written into the working folder"; exit 1; }
log "SIGTERM ended the folder box"
rm "$user"

# 3. Seeding: a link where a word file would go points to a file elsewhere that does not exist;
#    the user's folder is there with mode 755. The link is left alone and its target never
#    written; the folder becomes private; one box says both; the program starts.
mkdir -p "$user/LexiconData" "$work/elsewhere"
chmod 755 "$user"
ln -s "$work/elsewhere/tr2en.txt" "$user/LexiconData/tr2en.txt"
"$installed" 2>/dev/null & p=$!; pids+=($p)
box=$(wait_window '^Vorn Sözlük$')
sleep 0.5
shot start-seeding-notice
activate "$box"; xdotool key Return
wait_window 'Vorn sözlük  \[' >/dev/null
[ ! -e "$work/elsewhere/tr2en.txt" ] || { echo "the shipped file was written through the link"; exit 1; }
[ -L "$user/LexiconData/tr2en.txt" ] || { echo "the link was replaced"; exit 1; }
[ "$(stat -c %a "$user")" = 700 ] || { echo "the folder is $(stat -c %a "$user")"; exit 1; }
[ -f "$user/LexiconData/en2tr.txt" ] || { echo "the folder was not seeded"; exit 1; }
kill -TERM "$p"; wait_gone "$p"
log "seeding: link left alone, folder private"
rm "$user/LexiconData/tr2en.txt"

# 4. A termination signal while an error box of the first showing is open (a view file that
#    cannot be read) ends the program, after saving what is unsaved; it does not run on.
view=$user/IniSozluk/FormViews/Tf_VornSozluk_00_0
mkdir -p "$view"
printf '\x01 not [ an ini file\n' > "$view/ViewProps.ini"
"$installed" 2>/dev/null & p=$!; pids+=($p)
wait_window '^Vorn Sözlük$' >/dev/null
sleep 0.5
shot start-view-error
kill -TERM "$p"
wait_gone "$p"
status=0; wait "$p" || status=$?
[ "$status" -eq 0 ] || { echo "status $status after SIGTERM at the error box"; exit 1; }
log "SIGTERM ended the program at a start-up error box"
log "ok"
