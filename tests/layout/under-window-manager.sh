#!/usr/bin/env bash
# Runs a test program on a virtual screen of the size given (WIDTHxHEIGHT) under a real window
# manager (openbox, fluxbox, icewm, xfwm4, or twm, which follows none of the desktop hints), or
# under none, as many times as asked, each run a fresh start of the program with at most 30
# seconds to itself; fails when any run fails:
#   under-window-manager.sh fluxbox 800x600 12 program [arguments]
# "openbox-late" starts no window manager: each run starts openbox itself once its window shows,
# by the command UNDER_WINDOW_MANAGER_LATE names, and ends it.
# Each run is told the window manager in UNDER_WINDOW_MANAGER and its number in
# UNDER_WINDOW_MANAGER_START (from 1), so that runs can vary what they do first, and the window
# manager's process in UNDER_WINDOW_MANAGER_PID where this script starts it itself (not xfwm4's,
# which runs under a message bus of its own).
# A start that runs out of its time is told, and whether the screen still answered then: a window
# manager that grabs the X server and waits (twm placing a window by hand) leaves every client
# waiting, and no later start can run.
set -uo pipefail
wm="$1"
size="$2"
runs="$3"
shift 3
case "$wm" in
  openbox | fluxbox | icewm | twm) tools=(Xvfb "$wm" timeout xdpyinfo) ;;
  openbox-late) tools=(Xvfb openbox timeout xdpyinfo) ;;
  xfwm4) tools=(Xvfb xfwm4 dbus-run-session xprop timeout xdpyinfo) ;;
  none) tools=(Xvfb timeout xdpyinfo) ;;
  *) echo "no such window manager here: $wm (openbox, fluxbox, icewm, xfwm4, twm, openbox-late or none)" >&2; exit 2 ;;
esac
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (./test.sh installs it)" >&2; exit 1; }
done
work="$(mktemp -d)"
pids=()
# Asked to end, and made to after 5 seconds: fluxbox ends from within its signal handler, and
# when asked while it waits on the X server, it waits there for ever.
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for _ in $(seq 50); do
    ended=yes
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && ended=no; done
    [ "$ended" = yes ] && break
    sleep 0.1
  done
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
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

# The window manager with its own settings, none of the user's: a home and configuration folder
# of its own, its defaults otherwise.
home="$work/home"
mkdir -p "$home" "$work/config"
case "$wm" in
  openbox)
    HOME="$home" XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/wm.log" 2>&1 &
    pids+=($!)
    ;;
  openbox-late)
    cat >"$work/late-wm" <<EOF
#!/bin/sh
HOME="$home" XDG_CONFIG_HOME="$work/config" exec openbox --sm-disable >>"$work/wm.log" 2>&1
EOF
    chmod +x "$work/late-wm"
    export UNDER_WINDOW_MANAGER_LATE="$work/late-wm"
    ;;
  icewm | twm)
    # Their defaults, as a fresh account has them: icewm's with its task bar at the bottom.
    HOME="$home" XDG_CONFIG_HOME="$work/config" "$wm" >"$work/wm.log" 2>&1 &
    pids+=($!)
    ;;
  fluxbox)
    # Debian's style and the toolbar at the bottom, as a fresh account has them, but no
    # wallpaper: the style's would be set by fbsetbg, whose failure shows a message box on the
    # screen.
    mkdir -p "$home/.fluxbox"
    cat >"$home/.fluxbox/init" <<EOF
session.configVersion: 13
session.styleFile: /usr/share/fluxbox/styles/Squared_for_Debian
session.styleOverlay: $home/.fluxbox/overlay
session.screen0.rootCommand:
session.screen0.toolbar.visible: true
session.screen0.toolbar.placement: BottomCenter
EOF
    echo "background: none" >"$home/.fluxbox/overlay"
    HOME="$home" XDG_CONFIG_HOME="$work/config" fluxbox -rc "$home/.fluxbox/init" \
      >"$work/wm.log" 2>&1 &
    pids+=($!)
    ;;
  xfwm4)
    # Its settings come over a message bus of its own, without compositing, and no accessibility
    # bus. It ends with the screen, and the bus with it: killed, its session would leave the bus
    # behind, so it is not.
    HOME="$home" XDG_CONFIG_HOME="$work/config" NO_AT_BRIDGE=1 \
      dbus-run-session -- xfwm4 --compositor=off >"$work/wm.log" 2>&1 &
    # Ready once it names its check window on the root.
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
      sleep 0.1
    done
    ;;
esac

# The window manager this script started, after the screen.
[ ${#pids[@]} -gt 1 ] && export UNDER_WINDOW_MANAGER_PID="${pids[1]}"

# The screen answers a new client within 5 seconds.
answers() { timeout -k 1 5 xdpyinfo >/dev/null 2>&1; }

failed=()
for run in $(seq "$runs"); do
  echo "== start $run of $runs under $wm on $size"
  status=0
  UNDER_WINDOW_MANAGER="$wm" UNDER_WINDOW_MANAGER_START="$run" QT_QPA_PLATFORM=xcb \
    timeout -k 5 30 "$@" || status=$?
  [ "$status" -eq 0 ] && continue
  failed+=("$run")
  # timeout ends with 124 when its command ran out of time, 137 when it had to kill it.
  [ "$status" -eq 124 ] || [ "$status" -eq 137 ] || continue
  if answers; then
    echo "start $run of $runs under $wm on $size ran out of its 30 seconds; the screen still answered" >&2
  else
    echo "start $run of $runs under $wm on $size ran out of its 30 seconds, and the screen no" \
      "longer answered a new client within 5 seconds; the starts after it are not run" >&2
    break
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed under $wm on $size: start ${failed[*]} of $runs" >&2
  exit 1
fi
