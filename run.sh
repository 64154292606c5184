#!/usr/bin/env bash
# Installs what is missing, builds, and starts Torvane. Without a display it starts Torvane on a
# virtual screen only for a screenshot of its main window, ends it, and says where the
# screenshot is; a failure to get that far ends the script with a reason and a non-zero status.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$top/scripts_common.sh"

fail() {
  echo "run.sh: $*" >&2
  exit 1
}

torvane_install_missing || fail "the missing packages could not be installed."
torvane_build "$top" || fail "the build failed."

program="$top/build/bin/torvane"
[ -x "$program" ] || fail "the build wrote no program at $program."
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "$@"
fi

shot="$top/build/torvane-screenshot.png"
rm -f "$shot" || fail "the previous screenshot $shot could not be removed."
screenFile="$(mktemp)"
trap 'rm -f "$screenFile"' EXIT
echo "No display found: starting Torvane under xvfb-run (a virtual screen) for a screenshot," \
  "then ending it."
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash -c 'source "$1" && shift && torvane_screenshot_and_end "$@"' torvane_screenshot_and_end \
  "$top/scripts_common.sh" "$shot" "$program" "$screenFile" "$@" ||
  status=$?

# xvfb-run asks the virtual screen to end but does not wait for it; its lock file goes with it.
screen="$(cat "$screenFile")"
if [ -n "$screen" ]; then
  for _ in $(seq 50); do
    [ -e "/tmp/.X$screen-lock" ] || break
    sleep 0.1
  done
fi

[ "$status" -eq 0 ] || fail "no screenshot was taken (status $status)."
echo "Torvane started and was ended again; the screenshot of its main window is $shot"
