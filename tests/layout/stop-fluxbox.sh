#!/bin/sh
# Stops the fluxbox of this screen (the window manager's process the run names), once it names
# itself on the root window, so that it cannot end when asked: fails when it names itself to
# nobody within 10 seconds.
[ -n "${UNDER_WINDOW_MANAGER_PID:-}" ] || { echo "the run names no window manager's process" >&2; exit 1; }
for _ in $(seq 100); do
  xprop -root _BLACKBOX_PID 2>/dev/null | grep -q " = " && exec kill -STOP "$UNDER_WINDOW_MANAGER_PID"
  sleep 0.1
done
echo "fluxbox did not name itself on the root window" >&2
exit 1
