#!/usr/bin/env bash
# Checks the sources' layout (scripts/format-check.sh), then builds everything with warnings as errors and runs the whole test suite, with shared libraries as the packages
# have them; then the Qt tests and the scripts played through the real widgets once more on a real X server (Xvfb,
# Qt's xcb platform: scripts/x-server-tests.sh); checks the shared libraries' binary interface against the stored
# one (scripts/abi-check.sh), makes the Debian packages and builds a host against them (scripts/package-check.sh),
# renders the API reference, and runs clang-tidy over the libraries' sources (scripts/tidy-check.sh). Then the same
# core, script host and tests built with AddressSanitizer and UndefinedBehaviorSanitizer (build/asan: static
# libraries, a plain build's kind, without the Qt front end, which the first build tests); then a short run of
# every fuzz target (scripts/fuzz.sh). Any failing stage stops the script.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

echo "== Layout of the sources (.clang-format)"
scripts/format-check.sh

jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_WERROR=ON -DBUILD_SHARED_LIBS=ON \
  -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

echo "== On a real X server (Xvfb, Qt's xcb platform)"
# About half a minute; the bound stops a hung window system rather than the whole run.
timeout 600 xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" scripts/x-server-tests.sh build/test

echo "== ABI check"
scripts/abi-check.sh build/test
echo "== Debian packages"
scripts/package-check.sh build/test
echo "== API reference"
# Every public symbol documented: an undocumented one fails here.
cmake -S . -B build/test -DPELMORA_DOCS_REQUIRE_ALL=ON >/dev/null
cmake --build build/test --target pelmora_docs
echo "== clang-tidy (the libraries' sources and headers)"
scripts/tidy-check.sh build/test src

echo "== Sanitizer build (ASan + UBSan)"
# clang: gcc 12 with the sanitizers reports uninitialised variables where there are none (-Wmaybe-uninitialized).
CC=clang CXX=clang++ cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_WERROR=ON \
  -DPELMORA_SANITIZE=ON -DPELMORA_BUILD_QT=OFF
cmake --build build/asan -j "$jobs"
# No finding is suppressed: every report stops the test that met it. The randomised sessions play fewer steps
# here, as each step costs several times more under the sanitizers.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
PELMORA_RANDOM_STEPS=${PELMORA_RANDOM_STEPS_ASAN:-30000} \
  ctest --test-dir build/asan --output-on-failure -j "$jobs"

echo "== Fuzzing"
scripts/fuzz.sh "${PELMORA_FUZZ_SECONDS:-20}"
