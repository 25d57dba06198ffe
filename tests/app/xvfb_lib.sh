# Shared by the real-X scripts (sourced): a program folder in a temporary directory, a private
# Xvfb with openbox, and xdotool helpers. The sourcing script sets `set -euo pipefail` first.

# require TOOL... : ends the script when a tool is missing.
require() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "missing $tool (tools/deps.sh installs it)"; exit 1; }
  done
}

# private_session: a temporary $work, a private HOME and runtime folder; everything started is
# ended and $work removed at exit.
private_session() {
  work=$(mktemp -d)
  pids=()
  trap cleanup EXIT
  export HOME=$work/home XDG_RUNTIME_DIR=$work/run VORN_INSTANCE_LOCK=$work/instance.lock
  unset XDG_DATA_HOME
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# program_folder PROGRAM DATA_DIR: a private session with $work/prog holding the program and the
# shipped data.
program_folder() {
  private_session
  mkdir -p "$work/prog/LexiconData" "$work/prog/History"
  cp "$1" "$work/prog/"
  cp "$2"/LexiconData/{LanguageList.txt,LexiconList.dat,en2tr.txt,tr2en.txt} "$work/prog/LexiconData/"
  cp -r "$2"/LipsMovs "$2"/Localization "$2"/VornYardim.txt "$work/prog/"
}
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}

# start_x: Xvfb (DISPLAY exported) with openbox; VORN_XVFB_SCREEN sets its size (1280x800x24).
start_x() {
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  exec 3< <(exec Xvfb -displayfd 1 -screen 0 "${VORN_XVFB_SCREEN:-1280x800x24}" -nolisten tcp 2>/dev/null)
  pids+=($!)
  read -r -t 20 num <&3 || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$num"
  openbox >/dev/null 2>&1 & pids+=($!)
  sleep 0.5
}

wait_window() {  # name pattern -> window id
  for _ in $(seq 100); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  echo "no window named '$1'" >&2
  return 1
}
activate() {  # window id: give it the focus
  xdotool windowactivate "$1" 2>/dev/null || true
  for _ in $(seq 20); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && break
    sleep 0.1
  done
  sleep 0.2
}
wait_gone() {  # pid
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.2; done
  echo "process $1 did not end" >&2
  return 1
}
log() { echo "[${SECONDS}s] $*"; }
