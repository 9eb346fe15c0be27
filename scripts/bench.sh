#!/usr/bin/env bash
# Builds the benchmarks (Release) in build/bench and runs every benchmark program of bench/ in turn.
# Arguments are passed to each program (e.g. --benchmark_filter=Parse).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_BUILD_BENCHMARKS=ON -DPELMORA_BUILD_TESTS=OFF \
  -DPELMORA_WERROR=ON >/dev/null
for source in bench/*_bench.cpp; do
  target=$(basename "$source" .cpp)
  cmake --build "$build" -j 2 --target "$target"
  echo "== $target"
  "$build/bench/$target" "$@"
done
