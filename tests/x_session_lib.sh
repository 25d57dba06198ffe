# Sourced by the tests that run the program on a private X server: a temporary folder that is
# removed at the end, processes that are ended at the end (newest first), a user of their own,
# Xvfb, and a portable program folder with the shipped dictionaries.

# needs TOOL...: ends the test when a tool is missing.
needs() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || [ -x "$tool" ] || { echo "missing $tool (tools/deps.sh installs it)"; exit 1; }
  done
}

work=$(mktemp -d)
pids=()
session_cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap session_cleanup EXIT

# A home, a runtime folder and an instance lock of the test's own; no Wayland, no platform set.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run VORN_INSTANCE_LOCK=$work/instance.lock
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_DATA_HOME

# start_xvfb: a private X server; exports DISPLAY.
start_xvfb() {
  exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
  pids+=($!)
  read -r -t 20 num <&3 || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$num"
}

# portable_folder PROGRAM DATA_DIR: $work/prog with the program and the shipped dictionaries.
portable_folder() {
  mkdir -p "$work/prog/LexiconData" "$work/prog/History"
  cp "$1" "$work/prog/"
  cp "$2"/LexiconData/{LanguageList.txt,LexiconList.dat,en2tr.txt,tr2en.txt} "$work/prog/LexiconData/"
  cp -r "$2"/LipsMovs "$work/prog/"
}
