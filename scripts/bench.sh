#!/usr/bin/env bash
# Builds the benchmarks (Release) in build/bench and runs every benchmark program of bench/ in turn; the Qt one only
# when Qt 6 Widgets is installed. Arguments are passed to each program (e.g. --benchmark_filter=Session).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=${PELMORA_BENCH_BUILD:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_BUILD_BENCHMARKS=ON -DPELMORA_BUILD_TESTS=OFF \
  -DPELMORA_WERROR=ON >/dev/null
targets=$(cmake --build "$build" --target help)
echo "== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load$(uptime | sed 's/.*load average//')"
for source in bench/*_bench.cpp; do
  target=$(basename "$source" .cpp)
  if ! grep -q "^$target:" <<<"$targets"; then
    echo "== $target: not built (needs Qt 6 Widgets)"
    continue
  fi
  cmake --build "$build" -j 2 --target "$target"
  echo "== $target"
  "$build/bench/$target" "$@"
done
