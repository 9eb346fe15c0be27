#!/usr/bin/env bash
# Builds and runs the main program: pelmora-demo, the facility-maintenance application, on its database (SQLite in
# the user's data folder unless --database names another; created with the sample data on first start).
#
#   scripts/main.sh                   opens the application; on a machine without a display it saves a screenshot
#                                     of it to build/main/pelmora-demo.png and prints where it is
#   scripts/main.sh ARGS...           passes ARGS on to pelmora-demo (--database LOCATION, --import-data DIR,
#                                     --export-data DIR, --screenshot FILE, --help)
#   scripts/main.sh --script [FILE]   plays a script with the headless host pelmora-host (the demo session
#                                     without FILE; - reads standard input)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=build/main
step() { echo "== $*" >&2; }

step "Configuring the build in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_BUILD_TESTS=OFF >/dev/null

if [ "${1:-}" = "--script" ]; then
  shift
  step "Building pelmora-host (the first build takes a few minutes)"
  cmake --build "$build" -j "$(nproc)" --target pelmora-host >&2
  [ $# -eq 0 ] && set -- apps/pelmora-host/demo.script
  exec "$build/apps/pelmora-host/pelmora-host" "$@"
fi

step "Building pelmora-demo (the first build takes a few minutes)"
cmake --build "$build" -j "$(nproc)" --target pelmora-demo >&2

# Without a display the form can only be drawn into a file: unless the arguments already ask for something that
# needs no window, take a screenshot.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  windowless=0
  for argument in "$@"; do
    case "$argument" in
      --screenshot|--screenshot=*|--export-data|--export-data=*|--import-data|--import-data=*|-h|--help|--help-all|-v|--version) windowless=1 ;;
    esac
  done
  if [ $windowless -eq 0 ]; then
    screenshot="$build/pelmora-demo.png"
    step "Drawing the application off screen (no display)"
    "$build/apps/pelmora-demo/pelmora-demo" "$@" --screenshot "$screenshot"
    echo "No display: the application was drawn off screen. Screenshot: $(realpath "$screenshot")"
    echo "Also try: scripts/main.sh --script          (a scripted session played on the control, printed as text)"
    echo "          scripts/main.sh --export-data DIR (every table as CSV files)"
    echo "          scripts/main.sh with DISPLAY set  (the application in a window; edits are kept in its database)"
    exit 0
  fi
fi
step "Starting pelmora-demo"
exec "$build/apps/pelmora-demo/pelmora-demo" "$@"
