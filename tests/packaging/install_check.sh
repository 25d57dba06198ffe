#!/usr/bin/env bash
# `cmake --install` into a temporary prefix, then what a desktop and a user see of it: the
# desktop entry and the metainfo pass their validators, the manual page renders and documents
# every command and the exit codes, the icons have their sizes. Then the installed program is
# started twice under Xvfb as a user: the first start makes and seeds ~/.local/share/VornSozluk,
# its window carries the class the desktop entry names; a word file changed by the user is kept
# by the second start; nothing is written into the prefix.
# Usage: install_check.sh BUILD_DIR
set -euo pipefail
build=$1
. "$(dirname "$0")/../app/xvfb_lib.sh"
require desktop-file-validate appstreamcli man Xvfb openbox xdotool xprop
private_session
fail() { echo "FAIL: $*"; exit 1; }
P=$work/prefix
cmake --install "$build" --prefix "$P" >/dev/null

for f in bin/vornsozluk bin/vorn share/vornsozluk/LexiconData/LexiconList.dat \
         share/vornsozluk/LexiconData/LanguageList.txt share/vornsozluk/LexiconData/en2tr.txt \
         share/vornsozluk/LexiconData/tr2en.txt share/vornsozluk/Localization/LanguagesANSI.ini \
         share/vornsozluk/LipsMovs/viseme_21.jpg share/applications/vornsozluk.desktop \
         share/metainfo/org.vornsozluk.VornSozluk.metainfo.xml \
         share/icons/hicolor/scalable/apps/vornsozluk.svg share/man/man1/vorn.1; do
  [ -f "$P/$f" ] || fail "$f was not installed"
done
[ -d "$P/share/vornsozluk/History" ] || fail "the History folder was not installed"
[ -z "$(find "$P" -name .gitkeep)" ] || fail ".gitkeep files were installed"

# The desktop entry: valid (hints allowed), with the keys the menus use.
desktop=$P/share/applications/vornsozluk.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
if grep -vq ': hint: ' <<<"$out" && [ -n "$out" ]; then fail "desktop-file-validate: $out"; fi
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Name)" = "Vorn Sözlük" ] || fail "Name is '$(key Name)'"
[ "$(key GenericName)" = "Dictionary" ] || fail "GenericName is '$(key GenericName)'"
[ -n "$(key Comment)" ] || fail "no Comment"
[ "$(key Categories)" = "Education;Languages;Dictionary;Qt;" ] || fail "Categories is '$(key Categories)'"
[ "$(key Exec)" = "vornsozluk" ] || fail "Exec is '$(key Exec)'"
icon=$(key Icon)
[ -f "$P/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named '$icon'"
wmclass=$(key StartupWMClass)
[ -n "$wmclass" ] || fail "no StartupWMClass"

# The icon in every PNG size, each picture of its size.
for n in 16 22 24 32 48 64 128 256; do
  png=$P/share/icons/hicolor/${n}x$n/apps/$icon.png
  [ -f "$png" ] || fail "no ${n}x$n icon"
  size=$(od -An -tu1 -j16 -N8 "$png" | awk '{printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$size" = "${n}x$n" ] || fail "the ${n}x$n icon is $size"
done

# AppStream: valid, and it launches this desktop entry.
meta=$P/share/metainfo/org.vornsozluk.VornSozluk.metainfo.xml
out=$(appstreamcli validate --no-net "$meta" 2>&1) || fail "appstreamcli validate: $out"
grep -q '<launchable type="desktop-id">vornsozluk.desktop</launchable>' "$meta" || fail "metainfo launches no vornsozluk.desktop"

# The manual page renders without warnings, and documents the commands and the exit codes.
page=$(MANWIDTH=100 man --warnings -l "$P/share/man/man1/vorn.1" 2>"$work/man.err")
[ ! -s "$work/man.err" ] || fail "man: $(cat "$work/man.err")"
for section in NAME SYNOPSIS 'EXIT STATUS' OPTIONS; do
  grep -q "^$section" <<<"$page" || fail "the manual page has no $section"
done
"$P/bin/vorn" --help | sed -n 's/^  vorn \([a-z-]*\( [a-z]*\)\?\) .*/\1/p' | while read -r cmd; do
  case $cmd in -*) continue ;; "table dump"|"table write") ;; *) cmd=${cmd%% *} ;; esac
  grep -q "^ *$cmd" <<<"$page" || fail "the manual page does not describe '$cmd'"
done
exits=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$page")
for code in 0 1 2; do grep -q "^ *$code  " <<<"$exits" || fail "exit status $code is not documented"; done
"$P/bin/vorn" --version | grep -q "^vorn (Vorn Sözlük) " || fail "vorn --version"

# The installed program, started as a user would from the menu (Exec, any working folder).
export VORN_SPEECH_OUTPUT=null
start_x
touch "$work/installed"

start_program() {  # -> the window id of the main window, in $win
  (cd / && exec "$P/bin/$(key Exec)") >>"$work/program.log" 2>&1 & main=$!; pids+=($main)
  win=""
  for _ in $(seq 600); do  # the class is the dialogs' too: the one with the dictionary's title
    for w in $(xdotool search --class "^$wmclass\$" 2>/dev/null || true); do
      xdotool getwindowname "$w" 2>/dev/null | grep -q 'English-Turkish' && { win=$w; break 2; }
    done
    sleep 0.2
  done
  if [ -z "$win" ]; then
    for w in $(xdotool search --name . 2>/dev/null); do
      echo "window $w: $(xdotool getwindowname "$w" 2>/dev/null) / $(xprop -id "$w" WM_CLASS 2>/dev/null)"
    done
    cat "$work/program.log"
    fail "no window of class '$wmclass' showing the English-Turkish dictionary"
  fi
  # xdotool matches regardless of case; the desktop compares exactly.
  class=$(xprop -id "$win" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
  [ "$class" = "$wmclass" ] || fail "the window's class is '$class', the desktop entry names '$wmclass'"
}
stop_program() { kill "$main"; wait "$main" 2>/dev/null || true; }

user=$HOME/.local/share/VornSozluk
start_program
echo "first start: window $win, class $wmclass"
for f in LexiconData/LexiconList.dat LexiconData/LanguageList.txt LexiconData/en2tr.txt \
         LexiconData/tr2en.txt Localization/LanguagesANSI.ini LipsMovs/viseme_0.jpg; do
  cmp -s "$user/$f" "$P/share/vornsozluk/$f" || fail "$f was not seeded into $user"
done
[ -d "$user/History" ] || fail "no History folder in $user"
[ "$(stat -c %a "$user")" = 700 ] || fail "$user is readable by others ($(stat -c %a "$user"))"
stop_program

printf 'en2tr\t\t01.01.2001\t0\t0\r\nhouse\tmy own meaning\t01.01.2001\t0\t0\r\n' >"$user/LexiconData/en2tr.txt"
cp "$user/LexiconData/en2tr.txt" "$work/changed.txt"
start_program
echo "second start: window $win"
stop_program
cmp -s "$user/LexiconData/en2tr.txt" "$work/changed.txt" || fail "the second start replaced the user's word file"
written=$(find "$P" -newer "$work/installed")
[ -z "$written" ] || fail "the program wrote into the install prefix: $written"
echo "ok"
