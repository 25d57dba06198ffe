#!/usr/bin/env bash
# The scale benchmark in one command: builds what it needs, prepares a program folder with the
# shipped en2tr, WordNet imported as en2en (`vorn import-wordnet`) and synthetic word files of
# 10,000, 100,000 and 1,000,000 lines (bench/make_wordfile), starts a private Xvfb with openbox
# and a tray for the start-up figure, and prints the table of figures, floors and ratios
# (bench_scale); then the hands-free look-up beside its floor and Debian's GoldenDict
# (bench_handsfree; goldendict is installed with apt-get when missing).
# Usage: bench/run.sh [BUILD_DIR]   (default: build; the large files go to BUILD_DIR/bench-scale)
set -euo pipefail
cd "$(dirname "$0")/.."
# Every path absolute: the programs run in other folders, and Qt refuses a relative HOME.
build=$(realpath -m "${1:-build}")
[ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] ||
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target vorn vornsozluk stage bench_scale make_wordfile minimal_window bench_anki_export bench_handsfree >/dev/null

work=$build/bench-scale
prog=$work/prog
mkdir -p "$prog/LexiconData" "$prog/History"
cp "$build"/VornSozluk/vornsozluk "$prog/"
cp -r "$build"/VornSozluk/LipsMovs "$build"/VornSozluk/Localization "$prog/" 2>/dev/null || true
cp data/LexiconData/{LanguageList.txt,LexiconList.dat,en2tr.txt,tr2en.txt} "$prog/LexiconData/"
# The large files are made once and kept (they are the same every time).
data=$prog/LexiconData
[ -s "$data/en2en.txt" ] || "$build/src/cli/vorn" import-wordnet "$data/en2en.txt" 2>/dev/null
for n in 10000 100000 1000000; do
  name=synth$((n / 1000))k; [ "$n" = 1000000 ] && name=synth1m
  [ -s "$data/$name.txt" ] || "$build/bench/make_wordfile" "$n" "$data/$name.txt"
done
# The dictionary table with the three files the window opens.
table=$work/table.txt
"$build/src/cli/vorn" table dump "$data/LexiconList.dat" > "$table"
for name in en2en synth1m; do
  grep -q "^$name	" "$table" || printf '%s\t%s\t1\t409\t409\t\t\n' "$name" "$name" >> "$table"
done
"$build/src/cli/vorn" table write "$table" "$data/LexiconList.dat"

# The environment of a user's desktop session, in a throw-away home: absolute HOME and XDG
# folders, a UTF-8 locale, a session bus, an X server with a window manager and a tray.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export LANG=${LANG:-C.UTF-8}
[ "$LANG" = C ] || [ "$LANG" = POSIX ] && export LANG=C.UTF-8
rm -rf "$HOME" "$XDG_RUNTIME_DIR"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
if command -v Xvfb >/dev/null; then
  exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
  pids+=($!)
  read -r -t 20 num <&3 && export DISPLAY=":$num"
  if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & pids+=($!); fi
  if command -v trayer >/dev/null; then trayer --edge bottom >/dev/null 2>&1 & pids+=($!); fi
  sleep 1  # the window manager and the tray take their places
fi
if command -v dbus-daemon >/dev/null; then
  eval "$(dbus-daemon --session --fork --print-address=1 --print-pid=1 |
          { read -r a; read -r p; echo "export DBUS_SESSION_BUS_ADDRESS='$a'; pids+=($p)"; })"
fi
rm -rf "$prog/IniSozluk/FormViews"  # no layout stored by an earlier run
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/bench_scale" "$prog"
# The history of 1,000 words as an Anki deck with sounds, beside espeak-ng speaking them.
"$build/bench/bench_anki_export" --row 1000 3

# The hands-free look-up: the peer is Debian's GoldenDict, its scan popup tracking the clipboard,
# configured in the throw-away home.
if ! command -v goldendict >/dev/null; then
  sudo=; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get install -y goldendict >/dev/null 2>&1 || echo "(goldendict could not be installed: no peer figure)"
fi
mkdir -p "$HOME/.goldendict"
cat > "$HOME/.goldendict/config" <<EOF
<config>
 <preferences>
  <enableTrayIcon>1</enableTrayIcon>
  <startToTray>1</startToTray>
  <closeToTray>1</closeToTray>
  <enableScanPopup>1</enableScanPopup>
  <startWithScanPopupOn>1</startWithScanPopupOn>
  <enableScanPopupModifiers>0</enableScanPopupModifiers>
  <trackClipboardChanges>1</trackClipboardChanges>
  <checkForNewReleases>0</checkForNewReleases>
 </preferences>
</config>
EOF
# The program hides into the tray by its count-down before each copy; its speech goes nowhere.
# It starts as a new user's would (the window maximised, no stored layout): a layout left by an
# earlier run (a window made smaller, say) would change what its showing costs.
rm -rf "$prog/IniSozluk/FormViews"
VORN_SPEECH_OUTPUT=null VORN_INSTANCE_LOCK=$prog/bench.lock \
  "$build/bench/bench_handsfree" --copies "${VORN_BENCH_COPIES:-12}" --vorn "$prog" \
  $(command -v goldendict >/dev/null && echo --goldendict)
