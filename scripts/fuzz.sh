#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a bounded time on a copy of its seed
# corpus: fuzz/corpus/<name> (the target's name without "_fuzzer"); the script host's seeds are the end-to-end
# scripts themselves (tests/scripts/*.script and the demo session), so they never drift from what the host plays.
# Usage: scripts/fuzz.sh [seconds per target]
# (default 60). Exits non-zero when a target finds a fault; the input that shows it is left in
# build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

seconds=${1:-60}
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELMORA_BUILD_FUZZERS=ON -DPELMORA_BUILD_TESTS=OFF -DPELMORA_WERROR=ON >/dev/null

mkdir -p "$build/artifacts"
for source in fuzz/*_fuzzer.cpp; do
  target=$(basename "$source" .cpp)
  cmake --build "$build" -j 2 --target "$target"
  corpus="$build/corpus/${target%_fuzzer}"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  if [ "$target" = script_host_fuzzer ]; then
    cp tests/scripts/*.script apps/pelmora-host/demo.script "$corpus/"
  else
    cp -r "fuzz/corpus/${target%_fuzzer}/." "$corpus/"
  fi
  echo "Fuzzing $target for ${seconds} s"
  "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$corpus"
done
