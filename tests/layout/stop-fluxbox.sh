#!/bin/sh
# Stops the fluxbox of this screen, once it names itself on the root window, so that it cannot
# end when asked: fails when it names itself to nobody within 10 seconds.
for _ in $(seq 100); do
  pid="$(xprop -root _BLACKBOX_PID 2>/dev/null | sed -n 's/^_BLACKBOX_PID(CARDINAL) = \([0-9]*\)$/\1/p')"
  [ -n "$pid" ] && exec kill -STOP "$pid"
  sleep 0.1
done
echo "fluxbox did not name itself on the root window" >&2
exit 1
