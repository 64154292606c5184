#!/usr/bin/env bash
# Runs a test program on a virtual screen of the size given (WIDTHxHEIGHT) under openbox, a real
# window manager, as many times as asked, each run a fresh start of the program with at most a
# minute to itself; fails when any run fails:
#   under-window-manager.sh 800x600 12 program [arguments]
set -uo pipefail
size="$1"
runs="$2"
shift 2
for tool in Xvfb openbox timeout; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (./test.sh installs it)" >&2; exit 1; }
done
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "the virtual screen did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# openbox with its own settings: none of the user's.
mkdir -p "$work/config"
XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)

failed=()
for run in $(seq "$runs"); do
  echo "== start $run of $runs on $size"
  QT_QPA_PLATFORM=xcb timeout -k 5 60 "$@" || failed+=("$run")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed on $size: start ${failed[*]} of $runs" >&2
  exit 1
fi
