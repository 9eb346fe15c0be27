#!/usr/bin/env bash
# Builds and runs the main program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake -S . -B build/main -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_BUILD_TESTS=OFF >/dev/null
cmake --build build/main -j "$(nproc)" >/dev/null
build/main/apps/pelmora-host/pelmora-host "$@"
