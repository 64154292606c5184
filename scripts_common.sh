# Shared by run.sh and test.sh: install what is missing, then configure and build into build/;
# and, for run.sh without a display, take the screenshot and end the program.
# Sourced, not run.

TORVANE_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-charts-dev qt6-pdf-dev qt6-svg-dev libqt6opengl6-dev libgl-dev libxkbcommon-dev
  libxcb1-dev libxcb-xtest0-dev libsqlite3-dev sqlite3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth openbox fluxbox icewm twm xfwm4 dbus-daemon x11-utils
  poppler-utils fonts-dejavu-core locales breeze-icon-theme
)

torvane_install_missing() {
  local missing=()
  local p
  for p in "${TORVANE_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "These packages are missing and this user cannot install them: ${missing[*]}" >&2
      return 1
    fi
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q || return 1
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "${missing[@]}" || return 1
}

torvane_build() {
  local top="$1"
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo || return 1
  cmake --build "$top/build" -j "$jobs" || return 1
}

# For run.sh, run under the virtual screen: starts the program (arguments: the screenshot's path,
# the program, a file, the program's arguments), which saves its screenshot once it is up, waits
# for the whole picture, then ends the program. Notes the screen's number in the file so that
# the caller can wait for the screen to close.
torvane_screenshot_and_end() {
  local shot="$1" program="$2" screenFile="$3"
  shift 3
  echo "${DISPLAY#:}" >"$screenFile"
  TORVANE_SCREENSHOT="$shot" "$program" "$@" &
  local pid=$! deadline=$((SECONDS + 30)) status=0
  # A PNG is whole once its closing IEND chunk is written.
  until [ -s "$shot" ] && tail -c 12 "$shot" | grep -aq IEND; do
    # The shell reaps its ended child, so an ended program no longer answers.
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" || status=$?
      echo "run.sh: Torvane ended (exit status $status) before it wrote the screenshot." >&2
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "run.sh: Torvane wrote no screenshot within 30 seconds (a message at start-up may" \
        "be waiting for an answer no one can give); ending it." >&2
      torvane_end_program "$pid"
      return 1
    fi
    sleep 0.1
  done
  torvane_end_program "$pid"
}

# Ends the program, killing it when it has not ended 5 seconds after being asked to.
torvane_end_program() {
  local pid="$1" deadline=$((SECONDS + 5))
  kill -TERM "$pid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null || true; fi
  wait "$pid" 2>/dev/null || true
}
