#!/usr/bin/env bash
# Installs what is missing, builds, and starts Torvane.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$top/scripts_common.sh"
torvane_install_missing
torvane_build "$top"

program="$top/build/bin/torvane"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "$@"
fi
echo "No display found: starting Torvane under xvfb-run (a virtual screen)."
shot="$top/build/torvane-screenshot.png"
exec xvfb-run -a -s "-screen 0 1280x1024x24" env TORVANE_SCREENSHOT="$shot" "$program" "$@"
