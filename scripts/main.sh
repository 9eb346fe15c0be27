#!/usr/bin/env bash
# Builds and runs the main program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake -S . -B build/main -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_BUILD_TESTS=OFF >/dev/null
cmake --build build/main -j "$(nproc)" >/dev/null
# Without arguments it plays the demo session; otherwise it passes them on (a script file, or - for standard input).
[ $# -eq 0 ] && set -- apps/pelmora-host/demo.script
build/main/apps/pelmora-host/pelmora-host "$@"
